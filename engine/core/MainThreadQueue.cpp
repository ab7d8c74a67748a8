/*
 * Collects callables under a mutex and runs them in batches on whichever thread calls drain().
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

namespace engine {

MainThreadQueue& MainThreadQueue::shared() {
  static MainThreadQueue q;
  return q;
}

void MainThreadQueue::post(Work work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

void MainThreadQueue::drain() {
  std::vector<Work> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole batch by swap frees the mutex before any work runs, so work can call post()
    // without deadlock.
    batch.swap(pending_);
  }
  for (auto& w : batch) {
    try {
      w();
    } catch (const std::exception& e) {
      Log::error("MainThreadQueue::drain: posted work failed: {}", e.what());
    }
  }
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace engine
