#pragma once
// The spinner that stays up while a login runs: it turns by -360 degrees a
// second and takes itself away, without animation or sound, in the first
// frame in which the application's isLogining is false.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

class BoardLoginBusy : public engine::Component {
 public:
  engine::Handle<engine::Image> animationImage_;

 protected:
  void start() override;
  void update() override;
};
