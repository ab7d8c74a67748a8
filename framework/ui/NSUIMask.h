#pragma once
// A tap-to-close mask: a tap removes its own object at the end of the frame.
#include "framework/ui/NSButtonClickBehaviour.h"

class NSUIMask : public NSButtonClickBehaviour {
 public:
  engine::Task SyncClick() override;
};
