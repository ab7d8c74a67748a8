#pragma once
// The base tree of time-based animations. An action changes one property of
// one scene object; it is stepped once per fixed step by NSActionManager on
// game time. Actions are held by std::shared_ptr: the scheduler's list, a
// composite parent and a caller that wants to stop it later share it.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

// A parameterless callback with no result (NSCallFunc, TransformExtend::callByDelay).
using NSVoidFunc = std::function<void()>;

class NSAction : public std::enable_shared_from_this<NSAction> {
 public:
  NSAction() = default;
  NSAction(const NSAction&) = delete;
  NSAction& operator=(const NSAction&) = delete;
  virtual ~NSAction() = default;

  // The target's transform; null once the target object is destroyed.
  engine::Transform* originalTransform() const {
    engine::SceneObject* o = target_.get();
    return o ? &o->transform() : nullptr;
  }
  // The target object; null once it is destroyed.
  engine::SceneObject* targetObject() const { return target_.get(); }
  bool readyForDeleting() const { return readyForDeleting_; }

  // Called by the scheduler with the fixed time step.
  virtual void update(float deltaTime) { step(deltaTime); }
  // Applies the action at one point: the normalised time for interval actions.
  virtual void step(float delta) = 0;
  virtual void onEnd() { readyForDeleting_ = true; }
  // Begins a run on `trans` and registers the action with the shared scheduler.
  virtual void startWithTarget(engine::Transform* trans);

  int tag = 0;

 protected:
  // A composite whose child failed to start takes itself out again before the error goes on,
  // so that no half-started parent stays scheduled waiting for a child that never ran.
  void withdrawAfterFailedStart() noexcept;

  engine::Handle<engine::SceneObject> target_;
  bool readyForDeleting_ = false;
};

// An action with a duration in seconds (0 for instant actions).
class NSFiniteTimeAction : public NSAction {
 public:
  float duration() const { return duration_; }

 protected:
  float duration_ = 0.f;
};

// Zero-duration actions: they act in the one step they get and finish.
class NSActionInstant : public NSFiniteTimeAction {};

// Actions that run over their duration with a normalised time 0..1.
class NSActionInterval : public NSFiniteTimeAction {
 public:
  bool isDone() const { return duration_ <= elapsed_; }
  float elapsed() const { return elapsed_; }

  void update(float deltaTime) override;
  void startWithTarget(engine::Transform* trans) override;

 protected:
  float elapsed_ = 0.f;
};

using NSActionPtr = std::shared_ptr<NSAction>;
using NSFiniteTimeActionPtr = std::shared_ptr<NSFiniteTimeAction>;
using NSActionIntervalPtr = std::shared_ptr<NSActionInterval>;
