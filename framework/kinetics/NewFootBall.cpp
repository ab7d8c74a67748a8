#include "framework/kinetics/NewFootBall.h"

#include "framework/kinetics/NSDebugButton.h"

void NewFootBall::press() {
  NSKinetic* ball = newFootball.get();
  engine::SceneObject* target = cube.get();
  if (!ball || !target) return;
  ball->transform().setPosition({0.f, 0.1f, 0.f});
  ball->startKinetic();
  ball->setVelocityAir(NSKinetic::TimePoint{target->transform().position(), 3.f});
  ball->startKinetic();
}

void NewFootBall::start() {
  button_ = NSDebugButton::create(*this, buttonText, buttonRect(), [this] { press(); });
}

// Shown while the component is enabled, as a button drawn by it would be.
void NewFootBall::onEnable() {
  if (auto* b = button_.get()) b->setActive(true);
}

void NewFootBall::onDisable() {
  if (auto* b = button_.get()) b->setActive(false);
}
