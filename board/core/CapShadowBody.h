#pragma once
// The shadow under a cap, alike on both boards, over the game's shadow class
// (`Self`) and cap class (`Piece`): it follows its cap at (6, -6) and, while a
// plain or blocker cap flies off, slides further down and to the right every
// frame. `Self::kRestartsDrift` says whether a new cap starts the slide again.
// The methods are in CapShadowBodyMethods.h, instantiated once per game.
#include <string>

#include "board/core/SheetCharacter.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace boardcore {

template <class Self, class Piece>
class CapShadowBody : public SheetCharacter {
 public:
  engine::Handle<Piece> myCap_;
  bool isStartFollow = false;
  int shadowIndexer = 0;
  int kPadRadio = 1;

  // Follows `cap` from now on and moves to its position + (6, -6) at once.
  void setCap(Piece* cap);
  void closeClick();
  // Where the shadow stands for its cap this frame.
  void follow();

  // The shadow's template `className` under `parent`, its frames from the sheet of the same name.
  static engine::SceneObject* buildShadowTemplate(const char* className, engine::Transform* parent);

 protected:
  void update() override { follow(); }
};

}  // namespace boardcore
