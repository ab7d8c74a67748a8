#pragma once
// The choice between binding this account to a name and password and
// switching the device to another bound account.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardSettingBindUserChoose : public engine::Component {
 public:
  static constexpr const char* Advice =
      "为了保证您的账号安全，建议进行绑定\n如果您想用两台设备玩本游戏，请先绑定账号后，到新的设备上点击'切换'按钮";

  engine::Handle<engine::Button> closeButton_, blackButton_, bindUserButton_, changeUserButton_;
  engine::Handle<engine::Text> context_;

  void bindUserClick();
  void changeUserClick();
  void closeClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};
