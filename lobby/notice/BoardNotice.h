#pragma once
// The board that shows the notice fetched at start-up ("Notice.txt") in the
// chosen language; the logon scene opens it when the notice is switched on.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class BoardNotice : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::Text> title_, memo_;

  // Binds the close button and the dark backdrop to closeClick (once).
  void bindButtons();
  void closeClick();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};
