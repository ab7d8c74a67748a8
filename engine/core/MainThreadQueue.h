#pragma once
// Hands work from background threads (socket callbacks, HTTP completions,
// platform answers) to the main thread: post() from any thread, the engine
// drains the queue once per frame, before the per-frame calls.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Work = std::function<void()>;

  static MainThreadQueue& shared();

  void post(Work work);
  // Runs everything posted so far, in order; work posted while draining runs next time.
  void drain();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Work> pending_;
};

}  // namespace engine
