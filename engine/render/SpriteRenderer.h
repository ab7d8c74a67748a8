#pragma once
// Shows a sprite in the world: its rectangle of texture pixels at
// 1 / pixelsPerUnit world units per pixel around its pivot, tinted by a colour
// and the material colour.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Sprite;

// Texture coordinates (v = 0 at the top row) of a point of a sprite's
// rectangle given from its bottom-left (0, 0) to its top-right (1, 1).
Vector2 spriteUv(const Sprite& sprite, Vector2 normalized);

class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> sprite) { ChangeMark::assign(sprite_, std::move(sprite)); }
  Color color() const { return color_; }
  void setColor(Color c) { ChangeMark::assign(color_, c); }
  bool flipX() const { return flipX_; }
  void setFlipX(bool f) { ChangeMark::assign(flipX_, f); }
  bool flipY() const { return flipY_; }
  void setFlipY(bool f) { ChangeMark::assign(flipY_, f); }

  // Size of the sprite in world units before the transform's scale (zero without a sprite).
  Vector2 size() const;

  void collect(DrawList& list, const Camera& camera) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::white();
  bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
