#pragma once
// The board placed in the update scene: on a tablet it hides its mountain.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

class BoardUpgradeApp : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> mountain_;

 protected:
  void start() override;
};
