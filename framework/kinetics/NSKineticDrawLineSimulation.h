#pragma once
// Draws the predicted path of an NSKinetic ball (4 s ahead in 0.02 s steps) on
// the line renderer `lr_` and puts optional markers on its high point, ground
// point and last target. The trail `lineFollow_` draws where the ball has been:
// it follows from a kick until the ball is still, updated once a frame here.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/render/LineRenderer.h"
#include "framework/behaviours/NSFollowers.h"
#include "framework/kinetics/NSKinetic.h"

class NSKineticDrawLineSimulation : public engine::Component {
 public:
  engine::Handle<NSKinetic> kinetic_;
  engine::Handle<engine::LineRenderer> lr_;
  engine::Handle<engine::SceneObject> highPoint_, groundPoint_, targetPoint_;
  engine::Handle<NSDrawLineFollow> lineFollow_;
  bool drawFollow = true;

  void simulate();

  const std::vector<engine::Vector3>& pathPoints() const { return pathPoints_; }
  // Whether the trail behind the ball follows it now.
  bool trailFollowing() const { return trailFollowing_; }

 protected:
  void start() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  void drawPath(const std::vector<engine::Vector3>& points);
  void startTrail();
  void stopTrail();
  void subscribe();
  engine::Task redrawAtEndOfFrames();
  void unsubscribe();

  std::vector<engine::Vector3> pathPoints_;
  bool trailFollowing_ = false;
  engine::Handle<NSKinetic> subscribedTo_;
  int bounceId_ = 0, velocitySetId_ = 0, stillId_ = 0;
};
