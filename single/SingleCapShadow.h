#pragma once
// The shadow under one cap, on the shadows layer: it follows its cap at
// (6, -6) and, while a plain or black cap flies off, drifts further right and
// down every frame.
#include <memory>
#include <vector>

#include "board/GameCharacter.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class SceneObject;
class Transform;
struct Sprite;
}  // namespace engine

class SingleCap;

class SingleCapShadow : public GameCharacter {
 public:
  engine::Handle<engine::Image> CapImg_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  engine::Handle<SingleCap> myCap_;
  int shadowIndexer = 0;
  int kPadRadio = 1;
  bool isStartFollow = false;

  // Follows `cap` from now on and moves to its position + (6, -6) at once.
  void setCap(SingleCap* cap);
  void closeClick();
  // Where the shadow stands for its cap this frame.
  void follow();

  static engine::SceneObject* buildTemplate(engine::Transform* parent);

 protected:
  void update() override;
  void showAnimationFrame(int spriteIndex) override;
};
