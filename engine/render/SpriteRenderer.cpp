/*
 * Turns a sprite into one textured quad in the draw list. The quad's corners are laid out in local
 * units from the sprite's size and pivot, moved through the transform and then the camera to the
 * screen, and paired with texture coordinates from spriteUv. Without a sprite, or when the
 * combined tint has an alpha of zero or less, no command is added.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Assets.h"

namespace engine {

Vector2 spriteUv(const Sprite& sprite, Vector2 n) {
  float tw = sprite.texture ? static_cast<float>(std::max(1, sprite.texture->width)) : 1.f;
  float th = sprite.texture ? static_cast<float>(std::max(1, sprite.texture->height)) : 1.f;
  if (!sprite.texture || sprite.rect.width <= 0 || sprite.rect.height <= 0) return {n.x, 1.f - n.y};
  float px = sprite.rect.x + n.x * sprite.rect.width;
  float py = sprite.rect.y + n.y * sprite.rect.height;  // from the bottom of the texture
  // In a 64 x 32 texture, the rectangle (0, 0, 32, 32) puts its top-right corner at px = 32, py =
  // 32, which gives (0.5, 0).
  return {px / tw, 1.f - py / th};
}

Vector2 SpriteRenderer::size() const {
  if (!sprite_) return {};
  float ppu = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100.f;
  return {sprite_->rect.width / ppu, sprite_->rect.height / ppu};
}

void SpriteRenderer::collect(DrawList& list, const Camera& camera) {
  if (!sprite_) return;
  Vector2 s = size();
  Vector2 origin{-sprite_->pivot.x * s.x, -sprite_->pivot.y * s.y};
  float mr, mg, mb, ma;
  materialTint(mr, mg, mb, ma);
  Color c{color_.r * mr, color_.g * mg, color_.b * mb, color_.a * ma};
  if (c.a <= 0.f) return;
  DrawCommand& cmd = list.add(0, sortingOrder(), sprite_->texture);
  const Transform& t = transform();
  auto corner = [&](float nx, float ny) {
    Vector3 world = t.transformPoint({origin.x + nx * s.x, origin.y + ny * s.y, 0.f});
    Vector3 screen = camera.worldToScreenPoint(world);
    // Flipping mirrors only the texture coordinates, so the quad stays in place even around an
    // off-centre pivot.
    Vector2 uv = spriteUv(*sprite_, {flipX_ ? 1.f - nx : nx, flipY_ ? 1.f - ny : ny});
    return DrawVertex{{screen.x, screen.y}, c, uv};
  };
  DrawList::appendQuad(cmd, corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0));
}

}  // namespace engine
