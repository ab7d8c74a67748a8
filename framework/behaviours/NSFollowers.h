#pragma once
// Components that follow something after each frame's updates:
// NSFollowTransform keeps its height offset to a followed transform and takes
// its place otherwise; NSLookAtCamera turns a tenth of the way per frame to
// face away from the main camera; NSDrawLineFollow draws a trail of the
// followed transform's positions.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Camera;
class LineRenderer;
}  // namespace engine

class NSFollowTransform : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> follow_;
  float deltaY_ = 0.f;

 protected:
  void start() override;
  void lateUpdate() override;
};

class NSLookAtCamera : public engine::Component {
 public:
  float t = 0.1f;
  engine::Handle<engine::Camera> current;

 protected:
  void lateUpdate() override;
};

class NSDrawLineFollow : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> follow;
  engine::Handle<engine::LineRenderer> lr_;
  bool usingSelfUpdate = true;

  void clear();
  void startFollow();
  void stopFollow();
  void updateLine();
  bool isFollowing() const { return isFollow_; }
  int followCount() const { return followCount_; }

 protected:
  void lateUpdate() override;

 private:
  bool isFollow_ = false;
  int followCount_ = 0;
};
