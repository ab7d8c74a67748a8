#pragma once
// A frame-animated board piece whose frames come from one sprite sheet and
// show on one face picture: the caps and their shadows of both board games.
#include <memory>
#include <vector>

#include "board/GameCharacter.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace boardcore {

class SheetCharacter : public GameCharacter {
 public:
  engine::Handle<engine::Image> CapImg_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;

 protected:
  // Frame `spriteIndex` of `sprites` on `CapImg_`; an index outside the sheet shows nothing new.
  void showAnimationFrame(int spriteIndex) override;
};

}  // namespace boardcore
