#pragma once
// The entry to switching the device to another bound account.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

class BoardSettingChangeUser : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, accountPasswordButton_, gamecenterButton_;

  void accountPasswordClick();
  void gamecenterClick();
  void closeClick();
  void bindButtons();

 protected:
  void start() override { bindButtons(); }

 private:
  bool bound_ = false;
};
