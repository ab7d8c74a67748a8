#pragma once
// Draws the predicted path of an NSKinetic ball (4 s ahead in 0.02 s steps) and
// puts optional markers on its high point, ground point and last target. The
// path goes to drawPath(), which keeps the points and shows them on the line
// renderer `lr_` when one is set; the trail behind the ball is told when to follow.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/render/LineRenderer.h"
#include "framework/kinetics/NSKinetic.h"

class NSKineticDrawLineSimulation : public engine::Component {
 public:
  engine::Handle<NSKinetic> kinetic_;
  engine::Handle<engine::LineRenderer> lr_;
  engine::Handle<engine::SceneObject> highPoint_, groundPoint_, targetPoint_;
  bool drawFollow = true;

  void simulate();

  const std::vector<engine::Vector3>& pathPoints() const { return pathPoints_; }
  // Whether the trail behind the ball follows it now.
  bool trailFollowing() const { return trailFollowing_; }

 protected:
  void start() override;
  void onEnable() override;
  void onDestroy() override;
  // The drawing call: records the points of the path line and hands them to the line.
  virtual void drawPath(const std::vector<engine::Vector3>& points) {
    pathPoints_ = points;
    if (auto* line = lr_.get()) line->setPositions(points);
  }
  // The trail's own line update, called once a frame before the path is redrawn.
  virtual void updateTrail() {}

 private:
  void subscribe();
  engine::Task redrawAtEndOfFrames();
  void unsubscribe();

  std::vector<engine::Vector3> pathPoints_;
  bool trailFollowing_ = false;
  engine::Handle<NSKinetic> subscribedTo_;
  int bounceId_ = 0, velocitySetId_ = 0, stillId_ = 0;
};
