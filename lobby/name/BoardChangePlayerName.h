#pragma once
// A change of the player's name: asks for `costDiamond` diamonds in hand
// before anything is sent (the charge itself is the server's).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

class BoardChangePlayerName : public engine::Component {
 public:
  engine::Handle<engine::InputField> userNameText_;
  engine::Handle<engine::Button> changeButton_, closeButton_, blackButton_;
  int costDiamond = 300;
  bool busy = false;

  void changeClick();
  void closeClick();
  engine::Task OnLoginClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};
