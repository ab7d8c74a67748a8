#pragma once
// The stacking of the boards on a canvas: every 0.04 s of game time one pass
// over the canvas object's direct children keeps boards marked to stay below
// the top line under the top-line marker and deactivates what lies behind the
// front-most board that hides what is behind it. Runs while enabled.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"

class NSuGUI3DZAxleManager : public engine::Component {
 public:
  // The top-line marker, a direct child of the canvas; may be absent.
  engine::Handle<engine::SceneObject> lineTopTrans;
  float interval_ = 0.04f;

  engine::Transform* lineTop() const { return lineTopTrans ? &lineTopTrans->transform() : nullptr; }
  bool isRunning() const { return isRun_; }
  int lastMaxMask() const { return lastMaxMask_; }

  void startHideOrShowFXs();
  void stopHideOrShowFXs();
  void stopUGUI3DZAxle() { stopHideOrShowFXs(); }

  // One pass without its end-of-frame wait (the loop runs it; tests may call it).
  void stackingPass();

 protected:
  void onEnable() override { startHideOrShowFXs(); }
  void onDisable() override { stopHideOrShowFXs(); }

 private:
  engine::Task stackingLoop();

  bool isRun_ = false;
  int lastMaxMask_ = -1;
};
