#pragma once
// The shadow under a piece, on the shadows layer: it follows its piece at
// (6, -6) and slides away down and to the right while a piece flies off.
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

class Cap;

class CapShadow : public GameCharacter {
 public:
  engine::Handle<engine::Image> CapImg_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  engine::Handle<Cap> myCap_;
  bool isStartFollow = false;
  int shadowIndexer = 0;
  int kPadRadio = 1;

  // Follows `cap` from now on and moves to its position + (6, -6) at once.
  void setCap(Cap* cap);
  void closeClick();
  // Where the shadow stands for its piece this frame.
  void follow();

  static engine::SceneObject* buildTemplate(engine::Transform* parent);

 protected:
  void update() override;
  void showAnimationFrame(int spriteIndex) override;
};
