#pragma once
// A list of listeners that widgets call when something happens (a click, a
// new value). Listeners added or removed while the event runs take effect from
// the next call; a listener that throws is logged and the others still run.
#include <functional>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for removeListener.
  int addListener(Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& e : copy) {
      try {
        e.fn(args...);
      } catch (const std::exception& ex) {
        Log::error("Event::invoke: a listener failed: {}", ex.what());
      }
    }
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
