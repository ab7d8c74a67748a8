#pragma once
// Frame-spanning tasks as C++20 coroutines. A function returning Task may
// co_await nextFrame(), endOfFrame(), waitSeconds(s), waitUntil(pred) or another
// Task (which then runs and is waited for). Tasks are started by a component
// (Component::startTask) and end when it is disabled or destroyed; an exception
// inside a task is logged with its owner and ends only that task.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Handle.h"

namespace engine {

class Component;
struct TaskRecord;

class Task {
 public:
  struct promise_type {
    TaskRecord* record = nullptr;
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(CoroutineHandle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Task& operator=(Task&& o) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  // Hands the coroutine over to whoever runs it.
  CoroutineHandle release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }
  bool valid() const { return static_cast<bool>(handle_); }

  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  CoroutineHandle handle_;
};

// Holds nothing that owns memory once suspended (the child is handed to the
// engine), so a double destruction of the awaiter by g++ 12 stays harmless.
struct Task::ChildAwaiter {
  Task child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(CoroutineHandle parent);
  void await_resume() const noexcept {}
};
inline Task::ChildAwaiter Task::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// What a suspended task waits for.
struct TaskWait {
  enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until, Child };
  Kind kind = Kind::None;
  long long frame = 0;  // frame in which the wait began
  float until = 0.f;    // game time, for Seconds
  std::function<bool()> predicate;
  std::shared_ptr<TaskRecord> child;
};

struct TaskRecord {
  Task::CoroutineHandle handle;
  Handle<Component> owner;
  std::string ownerName;
  TaskWait wait;
  std::weak_ptr<TaskRecord> self;
  std::weak_ptr<TaskRecord> parent;  // a task waiting for this one
  bool running = false;
  bool finished = false;
  bool cancelled = false;
};

// A started task, seen from outside.
class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(std::shared_ptr<TaskRecord> r) : record_(std::move(r)) {}
  // Finished, failed or stopped.
  bool done() const { return !record_ || record_->finished || record_->cancelled; }
  void stop() {
    if (record_ && !record_->finished) record_->cancelled = true;
  }
  const std::shared_ptr<TaskRecord>& record() const { return record_; }

 private:
  std::shared_ptr<TaskRecord> record_;
};

// Awaitables. Each only sets what the running task waits for; the engine's task phase resumes it.
struct WaitAwaiter {
  TaskWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::CoroutineHandle h);
  void await_resume() const noexcept {}
};

// Resumes in the next frame's task phase.
WaitAwaiter nextFrame();
// Resumes at the end of this frame, after drawing.
WaitAwaiter endOfFrame();
// Resumes in the first task phase at which game time has advanced by `seconds`.
WaitAwaiter waitSeconds(float seconds);
WaitAwaiter waitUntilPredicate(std::function<bool()> predicate);

// Resumes in the first task phase (from the next frame on) at which `predicate` holds.
// g++ 12 destroys a closure written inside a co_await expression twice, which breaks
// captures that own something (a shared_ptr, a string): such a predicate must be named
// first (auto ready = [p] { ... }; co_await waitUntil(ready);). Capturing references,
// pointers and numbers in place is fine.
template <typename F>
WaitAwaiter waitUntil(F&& predicate) {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                "waitUntil: name a predicate whose captures need destroying before co_await-ing it "
                "(g++ 12 destroys closures of a co_await expression twice)");
  return waitUntilPredicate(std::function<bool()>(std::forward<F>(predicate)));
}
// Waits for a task started elsewhere.
WaitAwaiter waitFor(TaskHandle task);

}  // namespace engine
