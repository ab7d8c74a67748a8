#pragma once
// What the account forms share: the close button and the backdrop that close
// the form, and the send button, whose tap checks the form and sends it
// (`busy` while that runs); each form names its send button and its check.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
}  // namespace engine

class AccountFormBoard : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  bool busy = false;

  void closeClick();
  // The form's check and request.
  virtual engine::Task OnLoginClick() = 0;
  void bindButtons();

 protected:
  void start() override { bindButtons(); }
  // Binds the form's send button to its tap.
  virtual void bindSend() = 0;
  // The send button's tap: the tap sound, then the check and request.
  void send();

 private:
  bool bound_ = false;
};
