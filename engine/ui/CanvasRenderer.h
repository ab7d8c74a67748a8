#pragma once
// Carries the alpha and tint a UI element is drawn with on top of its
// graphic's own colour (fades act on it; selectables tint through it). Every
// Graphic adds one to its object.
#include "engine/core/ChangeMark.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class CanvasRenderer : public Component {
 public:
  CanvasRenderer() { addKind(kKindCanvasRenderer); }

  float alpha() const { return alpha_; }
  void setAlpha(float a) { ChangeMark::assign(alpha_, a); }
  Color color() const { return color_; }
  void setColor(Color c) { ChangeMark::assign(color_, c); }

 private:
  float alpha_ = 1.f;
  Color color_ = Color::white();
};

template <>
struct ComponentKind<CanvasRenderer> {
  static constexpr uint32_t bit = kKindCanvasRenderer;
};

}  // namespace engine
