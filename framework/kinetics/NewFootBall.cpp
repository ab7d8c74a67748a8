#include "framework/kinetics/NewFootBall.h"

void NewFootBall::press() {
  NSKinetic* ball = newFootball.get();
  engine::SceneObject* target = cube.get();
  if (!ball || !target) return;
  ball->transform().setPosition({0.f, 0.1f, 0.f});
  ball->startKinetic();
  ball->setVelocityAir(NSKinetic::TimePoint{target->transform().position(), 3.f});
  ball->startKinetic();
}
