#pragma once
// A free-text message to the game server; one send per opening, so a send
// that failed leaves the button without effect until the board is reopened.
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "framework/ui/NSMaskBehaviour.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class BoardOpinion : public NSMaskBehaviour {
 public:
  engine::Handle<engine::InputField> inputText_;
  engine::Handle<engine::Button> sendButton_, closeButton_, blackButton_;
  bool isExe = false;

  void sendClick();
  engine::Task OnConformButtonClick();
  void closeClick();
  void bindButtons();

 protected:
  void start() override { bindButtons(); }

 private:
  bool bound_ = false;
};
