#pragma once
// The binding status of the stored account: the bind entry while it is not
// bound; the marker, the bound name and the password change once it is.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

class BoardSettingBindUser : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, accountPasswordButton_, gamecenterButton_;
  engine::Handle<engine::SceneObject> bindingState_;
  engine::Handle<engine::Text> userNameTxt_;
  engine::Handle<engine::Button> changePasswordButton_;
  bool busy = false;

  void accountPasswordClick();
  // Opens the new-password board for the name the status query found bound; before that the
  // button does nothing, so that the layout's text is never sent as an account name.
  void changePasswordClick();
  void gamecenterClick();
  void closeClick();
  void refreshData();
  engine::Task getAccountInfo();
  // The bound account name the server gave; empty until the query found one.
  const std::string& boundName() const { return boundName_; }
  void bindButtons();

 protected:
  void start() override;

 private:
  std::string boundName_;
  bool bound_ = false;
};
