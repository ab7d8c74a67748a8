#pragma once
// The intro board the board game opens once a memory activity round's caps
// are laid out: it slides in, and OK starts the memory phase (the caps turn
// face down) and closes the board.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardActivityRoundStartMemory : public engine::Component {
 public:
  engine::Handle<engine::Text> roundTxt_;
  engine::Handle<engine::Button> okButton_;
  engine::Handle<engine::SceneObject> board_;

  void okClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};
