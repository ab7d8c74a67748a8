#pragma once
// Clips everything below it to its rectangle: drawing is cut at its edges and
// the pointer hits nothing below it outside the rectangle (scroll viewports).
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine {

class RectMask : public Component {
 public:
  RectMask() { addKind(kKindRectMask); }

  // The screen-aligned box around the rectangle, in screen pixels.
  Rect screenRect() const;
  bool containsScreenPoint(Vector2 screen) const;

 protected:
  void awake() override;
};

template <>
struct ComponentKind<RectMask> {
  static constexpr uint32_t bit = kKindRectMask;
};

}  // namespace engine
