/*
 * Works in lateUpdate so that followed objects have already moved in the frame's update. Two
 * components write their own transform from the followed object or camera; the line follower also
 * adds a point to a line each time its target has moved.
 */
#include "framework/behaviours/NSFollowers.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

ENGINE_REGISTER_COMPONENT(NSFollowTransform);
ENGINE_REGISTER_COMPONENT(NSLookAtCamera);
ENGINE_REGISTER_COMPONENT(NSDrawLineFollow);

void NSFollowTransform::start() {
  // Captured once: starting at height 5 above a target at 3 gives 2, so a target at 10 puts this
  // object at 12.
  if (follow_) deltaY_ = transform().position().y - follow_->transform().position().y;
}

void NSFollowTransform::lateUpdate() {
  if (!follow_) return;
  engine::Vector3 p = follow_->transform().position();
  transform().setPosition({p.x, p.y + deltaY_, p.z});
}

void NSLookAtCamera::lateUpdate() {
  engine::Camera* camera = current ? current.get() : engine::Camera::main();
  if (!camera) return;
  engine::Vector3 away = transform().position() - camera->transform().position();
  // At the camera's exact position there is no direction to look along, so the rotation is kept.
  if (away.x == 0.f && away.y == 0.f && away.z == 0.f) return;
  engine::Quaternion target = engine::Quaternion::lookRotation(away, engine::Vector3::up());
  // Covers a share t of the remaining turn each frame, not per second: at 0.1, about 35% of the
  // angle is left after 10 frames if nothing moves.
  transform().setRotation(engine::Quaternion::slerp(transform().rotation(), target, t));
}

void NSDrawLineFollow::clear() {
  isFollow_ = false;
  followCount_ = 0;
  if (lr_) lr_->setPositionCount(0);
}

void NSDrawLineFollow::startFollow() {
  // Comes first because it also clears isFollow_, which updateLine needs set.
  clear();
  isFollow_ = true;
  updateLine();
}

void NSDrawLineFollow::stopFollow() { isFollow_ = false; }

void NSDrawLineFollow::updateLine() {
  if (!isFollow_ || !follow) return;
  engine::Vector3 target = follow->transform().position();
  engine::Vector3 own = transform().position();
  // The object sits on the last point recorded, so an unmoved target adds no duplicate.
  if (own.x == target.x && own.y == target.y && own.z == target.z) return;
  ++followCount_;
  // The line must grow before the new last index, followCount_ - 1, can be written.
  if (lr_) lr_->setPositionCount(followCount_);
  transform().setPosition(target);
  if (lr_) lr_->setPosition(followCount_ - 1, target);
}

void NSDrawLineFollow::lateUpdate() {
  // With usingSelfUpdate off, the trail grows only when updateLine or startFollow is called from
  // outside.
  if (usingSelfUpdate) updateLine();
}
