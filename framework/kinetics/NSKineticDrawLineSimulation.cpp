/*
 * Redraws a ball's predicted path through two routes that both end in simulate: handlers hooked to
 * the ball in start and unhooked in onDestroy, and a task begun at each enable that runs once a
 * frame while drawFollow is set. The ball's events also switch the trail on and off.
 */
#include "framework/kinetics/NSKineticDrawLineSimulation.h"

#include <cmath>

void NSKineticDrawLineSimulation::start() {
  subscribe();
  // The trail follows the ball, and this component updates it (before redrawing the path).
  if (NSDrawLineFollow* trail = lineFollow_.get()) {
    if (NSKinetic* k = kinetic_.get()) trail->follow = &k->object();
    trail->usingSelfUpdate = false;
  }
}

// Tasks end when the component is disabled, so each enable starts the redraw again.
void NSKineticDrawLineSimulation::onEnable() { startTask(redrawAtEndOfFrames()); }

// The handlers capture this, so they must be removed before the component goes away.
void NSKineticDrawLineSimulation::onDestroy() { unsubscribe(); }

void NSKineticDrawLineSimulation::subscribe() {
  NSKinetic* k = kinetic_.get();
  if (!k) return;
  subscribedTo_ = k;
  velocitySetId_ = k->onVelocitySet.add([this](NSKinetic&) {
    simulate();
    startTrail();
  });
  bounceId_ = k->onBounce.add([this](NSKinetic&) { simulate(); });
  stillId_ = k->onStill.add([this](NSKinetic&) { stopTrail(); });
}

void NSKineticDrawLineSimulation::unsubscribe() {
  // The ids belong to the ball that issued them, hence the saved handle: kinetic_ is public and
  // may point elsewhere by now.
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
  // The end is fixed at time 4 on the ball's own clock, so the path shortens in flight: about 200
  // points from 0, about 50 from 3, none from 4 on.
  for (float t = k->timeElapsed; t < 4.0f; t += 0.02f) points.push_back(k->getPositionByTime(t));
  drawPath(points);
  if (auto* m = highPoint_.get()) m->transform().setPosition(k->highPoint.point);
  if (auto* m = groundPoint_.get())
    if (!std::isnan(k->groundPoint.point.x)) m->transform().setPosition(k->groundPoint.point);
  if (auto* m = targetPoint_.get()) m->transform().setPosition(k->lastTarget.point);
}

void NSKineticDrawLineSimulation::drawPath(const std::vector<engine::Vector3>& points) {
  pathPoints_ = points;
  if (auto* line = lr_.get()) line->setPositions(points);
}

void NSKineticDrawLineSimulation::startTrail() {
  trailFollowing_ = true;
  if (NSDrawLineFollow* trail = lineFollow_.get()) trail->startFollow();
}

void NSKineticDrawLineSimulation::stopTrail() {
  trailFollowing_ = false;
  if (NSDrawLineFollow* trail = lineFollow_.get()) trail->stopFollow();
}

engine::Task NSKineticDrawLineSimulation::redrawAtEndOfFrames() {
  for (;;) {
    co_await engine::endOfFrame();
    // The wait comes before this test, so the loop still yields once a frame while drawing is off.
    if (!drawFollow) continue;
    if (NSDrawLineFollow* trail = lineFollow_.get()) trail->updateLine();
    simulate();
  }
}
