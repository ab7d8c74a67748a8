#pragma once
// The no-move question: continue the round, or quit it. In an arcade-activity
// round the clock stands still while the question is open, and quitting ends
// the round through the time-up.
#include "engine/core/Handle.h"
#include "framework/ui/NSMaskBehaviour.h"

namespace engine {
class Button;
}

class BoardNoMoveConfirm : public NSMaskBehaviour {
 public:
  engine::Handle<engine::Button> continueButton_, quitButton_;

  void continueClick();
  void closeClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};
