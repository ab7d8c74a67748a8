#pragma once
// The hint button beside the board: when it starts it takes the button of its
// own scene object and binds its tap to the controller's hint (no sound of its
// own: the hint plays its sound).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
}

class BtnSingleHint : public engine::Component {
 public:
  engine::Handle<engine::Button> hint;

  void closeClick();

 protected:
  void start() override;
};
