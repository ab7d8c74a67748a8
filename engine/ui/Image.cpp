/*
 * Builds one textured or plain quad for a UI image. populateMesh() takes the element's rectangle,
 * shrinks it to the sprite's proportions if asked, then cuts it to the filled fraction. The same
 * fractions place the corners and pick the texture coordinates, so a partial fill crops the
 * picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Assets.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::setFillAmount(float f) { ChangeMark::assign(fillAmount_, std::clamp(f, 0.f, 1.f)); }

std::shared_ptr<Texture> Image::mainTexture() const { return sprite_ ? sprite_->texture : nullptr; }

void Image::setNativeSize() {
  if (!sprite_) return;
  float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.f;
  Canvas* c = canvas();
  float ref = c ? c->referencePixelsPerUnit() : 100.f;
  float k = ref / ppu;
  RectTransform& rt = rectTransform();
  // Bringing the anchors together makes the size delta the whole size. A sprite 200 wide at 50
  // pixels per unit, with a reference of 100, becomes 400 wide.
  rt.setAnchorMax(rt.anchorMin());
  rt.setSizeDelta({sprite_->rect.width * k, sprite_->rect.height * k});
}

void Image::populateMesh(std::vector<UiVertex>& quads) const {
  Rect r = rectTransform().rect();
  if (preserveAspect_ && sprite_ && sprite_->rect.width > 0 && sprite_->rect.height > 0) {
    float aspect = sprite_->rect.width / sprite_->rect.height;
    if (r.width / std::max(r.height, 1e-6f) > aspect) {
      float w = r.height * aspect;
      // Centres the narrower box: a square sprite in a 200 x 100 rectangle gives w = 100 and moves
      // x by 50.
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    } else {
      float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
  }
  // The shown part of the rectangle, as fractions from its bottom-left.
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
  if (type_ == Type::Filled) {
    if (fillAmount_ <= 0.f) return;
    if (fillMethod_ == FillMethod::Horizontal) {
      if (fillOrigin_ == 1)
        x0 = 1 - fillAmount_;
      else
        x1 = fillAmount_;
    } else {
      if (fillOrigin_ == 1)
        y0 = 1 - fillAmount_;
      else
        y1 = fillAmount_;
    }
  }
  Color c = drawColor();
  auto vert = [&](float nx, float ny) {
    Vector2 uv = sprite_ ? spriteUv(*sprite_, {nx, ny}) : Vector2{nx, 1 - ny};
    return UiVertex{{r.x + nx * r.width, r.y + ny * r.height, 0}, c, uv};
  };
  quads.push_back(vert(x0, y0));
  quads.push_back(vert(x0, y1));
  quads.push_back(vert(x1, y1));
  quads.push_back(vert(x1, y0));
}

}  // namespace engine
