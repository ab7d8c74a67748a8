/*
 * Turns a co_await into an entry in the running task's TaskRecord: suspending stores a TaskWait
 * there, and the engine resumes the coroutine once that wait is over. Awaiting another Task spawns
 * it under the same owner and links both records.
 */
#include "engine/core/Task.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

Task& Task::operator=(Task&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Task::~Task() {
  // A task that was never started is dropped with its frame.
  if (handle_) handle_.destroy();
}

bool Task::ChildAwaiter::await_suspend(CoroutineHandle parent) {
  TaskRecord* pr = parent.promise().record;
  Component* owner = pr ? pr->owner.get() : nullptr;
  // Returning false resumes the parent at once, so with no live owner or an empty child the await
  // is simply passed over.
  if (!owner || !child.valid()) return false;
  auto& engine = Engine::current();
  auto record = engine.spawnTask(std::move(child), owner);
  if (record->finished || record->cancelled) return false;  // ran to its end at once
  // The parent's wait owns the child's record while the child points back weakly, so the two form
  // no ownership cycle.
  pr->wait = TaskWait{TaskWait::Kind::Child, engine.frameCount(), 0.f, {}, record};
  record->parent = pr->self;
  // The child resumes its parent as soon as it ends (see Engine::finishTask).
  return true;
}

void WaitAwaiter::await_suspend(Task::CoroutineHandle h) {
  TaskRecord* r = h.promise().record;
  if (!r) return;
  wait.frame = Engine::current().frameCount();
  // A duration becomes a deadline here: waitSeconds(2) begun at game time 10 stores 12.
  if (wait.kind == TaskWait::Kind::Seconds) wait.until += Engine::current().time();
  r->wait = std::move(wait);
}

WaitAwaiter nextFrame() { return {TaskWait{TaskWait::Kind::NextFrame}}; }
WaitAwaiter endOfFrame() { return {TaskWait{TaskWait::Kind::EndOfFrame}}; }
WaitAwaiter waitSeconds(float seconds) { return {TaskWait{TaskWait::Kind::Seconds, 0, seconds}}; }
WaitAwaiter waitUntilPredicate(std::function<bool()> predicate) {
  return {TaskWait{TaskWait::Kind::Until, 0, 0.f, std::move(predicate)}};
}
WaitAwaiter waitFor(TaskHandle task) {
  return waitUntilPredicate([t = std::move(task)] { return t.done(); });
}

}  // namespace engine
