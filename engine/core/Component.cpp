/*
 * Moves a component between live and dead and runs its hooks so that an exception in one is logged
 * and does not reach the caller. Going live wakes it once, enables it and queues its start with
 * the engine; going dead cancels its tasks and then disables it. Tasks, delayed calls and
 * destruction are passed on to the engine that owns the object.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/ChangeMark.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::name() const { return object_->name(); }

std::string Component::typeName() const {
  if (auto n = TypeRegistry::shared().nameOf(typeid(*this)); !n.empty()) return n;
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : typeid(*this).name();
  // The demangler allocates its result with malloc, so it is freed here; freeing null does
  // nothing.
  std::free(d);
  return out;
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // On an inactive object only the flag is kept; goLive() reads it later.
  if (!object_ || !object_->activeInHierarchy()) return;
  if (enabled)
    goLive();
  else
    goDead();
}

void Component::goLive() {
  if (destroyed_) return;
  Handle<Component> self(this);
  if (!awoken_) {
    // Set before the hook, so going live again from inside awake() cannot wake it twice.
    awoken_ = true;
    callHook(&Component::awake, "awake");
    // awake() may have destroyed this component or switched its object off.
    if (!self || !object_->activeInHierarchy()) return;
  }
  if (!enabled_ || live_) return;
  // Set before onEnable(), which may start tasks and needs the component to count as live.
  live_ = true;
  ChangeMark::bump();
  callHook(&Component::onEnable, "onEnable");
  // onEnable() may have disabled or destroyed the component, and a start already queued must not
  // be queued twice.
  if (self && live_ && !started_ && !startQueued_) {
    startQueued_ = true;
    object_->engine_.queueStart(this);
  }
}

void Component::goDead() {
  if (!live_) return;
  // Cleared before onDisable(), so a task started from that hook is refused. Delayed calls are
  // kept; only destruction or a cancel drops them.
  live_ = false;
  ChangeMark::bump();
  object_->engine_.cancelTasksOf(this);
  callHook(&Component::onDisable, "onDisable");
}

template <typename F>
void Component::guarded(const char* hookName, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::error("{} of \"{}\" ({}) failed: {}", hookName, object_ ? object_->name() : std::string(), typeName(),
               e.what());
  } catch (...) {
    Log::error("{} of \"{}\" ({}) failed with an unknown exception", hookName,
               object_ ? object_->name() : std::string(), typeName());
  }
}

void Component::callHook(void (Component::*hook)(), const char* hookName) {
  guarded(hookName, [&] { (this->*hook)(); });
}

void Component::callPauseHook(bool paused) {
  guarded("onApplicationPause", [&] { onApplicationPause(paused); });
}

TaskHandle Component::startTask(Task task) {
  if (!task.valid()) return {};
  if (!live_ || destroyed_) {
    // Like starting work on something switched off: nothing runs.
    return {};
  }
  return TaskHandle(object_->engine_.spawnTask(std::move(task), this));
}

void Component::stopAllTasks() { object_->engine_.cancelTasksOf(this); }

void Component::invoke(const std::string& name, float seconds, std::function<void()> fn) {
  object_->engine_.addInvoke(this, name, seconds, std::move(fn));
}

void Component::cancelInvoke(const std::string& name) { object_->engine_.cancelInvokes(this, &name); }

// A null name matches the calls of every name.
void Component::cancelAllInvokes() { object_->engine_.cancelInvokes(this, nullptr); }

bool Component::isInvoking(const std::string& name) const { return object_->engine_.hasInvoke(this, name); }

void Component::destroy(Component* c) {
  if (c && c->isAlive()) c->object_->engine_.destroyLater(c);
}

void Component::destroyImmediate(Component* c) {
  if (c && c->isAlive()) c->object_->engine_.destroyNow(c);
}

}  // namespace engine
