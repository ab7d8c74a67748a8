#pragma once
// The mode button of a lobby: opens the mode choice.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

class BtnModel : public engine::Component {
 public:
  engine::Handle<engine::Button> button;

  void closeClick();

 protected:
  void start() override;
};
