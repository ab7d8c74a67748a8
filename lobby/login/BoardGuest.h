#pragma once
// The reminder shown on the first lobby visit of a run while the player has
// never bound an account name and password nor switched account; its text
// is part of its layout.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

class BoardGuest : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_;

  void bindButtons();
  void closeClick();

 private:
  bool bound_ = false;
};
