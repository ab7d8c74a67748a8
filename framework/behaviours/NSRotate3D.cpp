/*
 * Turns pointer events into rotation of sphereTrans_. Dragging spins it directly and remembers the
 * last turn; releasing sets up a coast that update() plays out frame by frame. isTouchDown_
 * arbitrates: while it is set, update() does nothing and a running autoRotateAnimation() stops.
 */
#include "framework/behaviours/NSRotate3D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(NSRotate3D);

void NSRotate3D::start() {
  if (boardParent) transform().setParent(&boardParent->transform(), true);
}

void NSRotate3D::spin(engine::Vector3 euler) {
  if (!sphereTrans_) return;
  engine::Transform& t = sphereTrans_->transform();
  // The new turn is multiplied on the left, so it acts about the world's axes however the object
  // is already turned.
  t.setRotation(engine::Quaternion::euler(euler) * t.rotation());
}

void NSRotate3D::onPointerDown(engine::PointerEventData&) {
  isTouchDown_ = true;
  // Clearing the last turn means a press without a drag leaves nothing to coast with.
  lastTouchDetal_ = {};
}

void NSRotate3D::onDrag(engine::PointerEventData& e) {
  isTouchDown_ = true;
  engine::Vector3 turn{0.f, -e.delta.x * 0.185f, 0.f};
  lastTouchDetal_ = turn;
  spin(turn);
  OnRotating();
}

void NSRotate3D::onPointerUp(engine::PointerEventData& e) {
  float length = lastTouchDetal_.magnitude();
  if (length > MaxSqlDetalLength) lastTouchDetal_ = lastTouchDetal_ * (MaxSqlDetalLength / length);
  isTouchDown_ = false;
  elapsedTime = 0.f;
  // The coast time grows with the square of the turn: 8 degrees gives 64 / 64 = 1 s, while 2
  // degrees gives 0.0625 and is raised to 0.25 s.
  rotateDuration_ = std::max(0.25f, lastTouchDetal_.sqrMagnitude() / 64.f);
  float now = engine::Time::realtimeSinceStartup();
  // Compared with the previous release before that is overwritten below; 1600 is 40 pixels
  // squared, which avoids a square root.
  engine::Vector2 d = e.position - doubleClickCheckLastPos_;
  if (now - doubleClickCheckDeltaTime_ < 0.25f && d.x * d.x + d.y * d.y < 1600.f) OnDoubleClick();
  doubleClickCheckDeltaTime_ = now;
  doubleClickCheckLastPos_ = e.position;
}

void NSRotate3D::update() {
  if (isTouchDown_ || elapsedTime >= rotateDuration_) return;
  elapsedTime += engine::Time::deltaTime();
  spin(lastTouchDetal_ * (1.f - elapsedTime / rotateDuration_));
  OnRotating();
  if (elapsedTime >= rotateDuration_) OnEndRotate();
}

engine::Task NSRotate3D::autoRotateAnimation(engine::Vector3 axis, float angle, float duration) {
  float rest = angle;
  float elapsed = 0.f;
  while (elapsed < duration) {
    // A touch ends the animation at once, without OnEndRotate().
    if (isTouchDown_) co_return;
    float dt = engine::Time::deltaTime();
    float part = angle * dt / duration;
    transform().setRotation(engine::Quaternion::angleAxis(part, axis) * transform().rotation());
    rest -= part;
    elapsed += dt;
    OnRotating();
    co_await engine::nextFrame();
  }
  co_await engine::nextFrame();
  transform().setRotation(engine::Quaternion::angleAxis(std::max(rest, 0.f), axis) * transform().rotation());
  OnEndRotate();
}

engine::SceneObject* NSCustom3DModel::Generate(engine::SceneObject* originRoot, engine::SceneObject*) {
  return originRoot;
}
