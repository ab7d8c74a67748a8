#include "engine/core/FrameEvents.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct Listeners {
  std::mutex mutex;
  std::map<int, std::shared_ptr<FrameEvents::Listener>> byId;
  int nextId = 1;
};

// Never destroyed: listeners may leave from the destructors of other statics at exit.
Listeners& listeners() {
  static auto* all = new Listeners;
  return *all;
}

}  // namespace

int FrameEvents::add(Listener listener) {
  auto& all = listeners();
  std::lock_guard lock(all.mutex);
  const int id = all.nextId++;
  all.byId.emplace(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

void FrameEvents::remove(int id) {
  auto& all = listeners();
  std::lock_guard lock(all.mutex);
  all.byId.erase(id);
}

void FrameEvents::raise(Moment moment) {
  std::vector<std::shared_ptr<Listener>> now;
  {
    auto& all = listeners();
    std::lock_guard lock(all.mutex);
    if (all.byId.empty()) return;
    now.reserve(all.byId.size());
    for (auto& [id, listener] : all.byId) now.push_back(listener);
  }
  // Called outside the lock: a listener may add or remove listeners.
  for (auto& listener : now) (*listener)(moment);
}

}  // namespace engine
