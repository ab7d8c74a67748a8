#include "framework/kinetics/NSKineticDrawLineSimulation.h"

#include <cmath>

void NSKineticDrawLineSimulation::start() { subscribe(); }

// Tasks end when the component is disabled, so each enable starts the redraw again.
void NSKineticDrawLineSimulation::onEnable() { startTask(redrawAtEndOfFrames()); }

void NSKineticDrawLineSimulation::onDestroy() { unsubscribe(); }

void NSKineticDrawLineSimulation::subscribe() {
  NSKinetic* k = kinetic_.get();
  if (!k) return;
  subscribedTo_ = k;
  velocitySetId_ = k->onVelocitySet.add([this](NSKinetic&) {
    simulate();
    trailFollowing_ = true;
  });
  bounceId_ = k->onBounce.add([this](NSKinetic&) { simulate(); });
  stillId_ = k->onStill.add([this](NSKinetic&) { trailFollowing_ = false; });
}

void NSKineticDrawLineSimulation::unsubscribe() {
  if (NSKinetic* k = subscribedTo_.get()) {
    k->onVelocitySet.remove(velocitySetId_);
    k->onBounce.remove(bounceId_);
    k->onStill.remove(stillId_);
  }
  subscribedTo_.reset();
}

void NSKineticDrawLineSimulation::simulate() {
  NSKinetic* k = kinetic_.get();
  if (!k) return;
  std::vector<engine::Vector3> points;
  for (float t = k->timeElapsed; t < 4.0f; t += 0.02f) points.push_back(k->getPositionByTime(t));
  drawPath(points);
  if (auto* m = highPoint_.get()) m->transform().setPosition(k->highPoint.point);
  if (auto* m = groundPoint_.get())
    if (!std::isnan(k->groundPoint.point.x)) m->transform().setPosition(k->groundPoint.point);
  if (auto* m = targetPoint_.get()) m->transform().setPosition(k->lastTarget.point);
}

engine::Task NSKineticDrawLineSimulation::redrawAtEndOfFrames() {
  for (;;) {
    co_await engine::endOfFrame();
    if (!drawFollow) continue;
    updateTrail();
    simulate();
  }
}
