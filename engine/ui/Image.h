#pragma once
// A UI graphic showing a sprite (a plain colour without one), tinted by its
// colour; a filled image shows only the part given by the fill amount.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> s) { ChangeMark::assign(sprite_, std::move(s)); }
  Type type() const { return type_; }
  void setType(Type t) { ChangeMark::assign(type_, t); }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { ChangeMark::assign(fillMethod_, m); }
  // 0 fills from the left (bottom), 1 from the right (top).
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int o) { ChangeMark::assign(fillOrigin_, o); }
  float fillAmount() const { return fillAmount_; }
  // Kept within 0 .. 1.
  void setFillAmount(float f);
  bool preserveAspect() const { return preserveAspect_; }
  void setPreserveAspect(bool p) { ChangeMark::assign(preserveAspect_, p); }

  // Sizes the rectangle to the sprite's pixels (over the canvas's reference pixels per unit).
  void setNativeSize();

  std::shared_ptr<Texture> mainTexture() const override;
  void populateMesh(std::vector<UiVertex>& quads) const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.f;
  bool preserveAspect_ = false;
};

}  // namespace engine
