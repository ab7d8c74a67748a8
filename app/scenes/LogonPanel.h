#pragma once
// The panel of the logon scene until the lobby's own login board is built:
// an enter button that starts the login, and a line that follows its state.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class LogonPanel : public engine::Component {
 public:
  engine::Handle<engine::Button> enterButton_;
  engine::Handle<engine::Text> stateText_;

  // What the enter button does: the tap sound, then the login.
  void enterClick();

 protected:
  void start() override;
  void update() override;
};
