/*
 * Holds the bridge in use and the receiver of its answers, and carries each message from deliver
 * through the main thread queue to that receiver. The receiver is kept apart from the bridge, so
 * installing another bridge leaves it in place. The scripted bridge logs calls and sends back
 * prepared answers by the same route.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {
std::unique_ptr<NativeBridge>& slot() {
  static std::unique_ptr<NativeBridge> s;
  return s;
}
struct ReceiverSlot {
  std::mutex mutex;
  NativeBridge::Receiver receiver;
};
ReceiverSlot& receiverSlot() {
  static ReceiverSlot r;
  return r;
}
}  // namespace

NativeBridge& NativeBridge::shared() {
  auto& s = slot();
  if (!s) s = std::make_unique<NativeBridge>();
  return *s;
}

// This destroys the old bridge, so references kept from shared() end here.
void NativeBridge::install(std::unique_ptr<NativeBridge> bridge) { slot() = std::move(bridge); }

void NativeBridge::setReceiver(Receiver receiver) {
  auto& r = receiverSlot();
  std::lock_guard lock(r.mutex);
  r.receiver = std::move(receiver);
}

void NativeBridge::deliver(std::string message) {
  // The receiver is looked up when the answer is handed over, so one that was
  // replaced or cleared in between is never called.
  MainThreadQueue::shared().post([message = std::move(message)] {
    // The receiver is copied under the lock and called after its release, so it may itself call
    // setReceiver without deadlock.
    Receiver receiver;
    {
      auto& r = receiverSlot();
      std::lock_guard lock(r.mutex);
      receiver = r.receiver;
    }
    if (receiver) receiver(message);
  });
}

void NativeBridge::call(const std::string&, const std::string&) {}

void ScriptedNativeBridge::call(const std::string& entryPoint, const std::string& argument) {
  std::string answer;
  bool answered = false;
  {
    std::lock_guard lock(mutex_);
    calls_.push_back({entryPoint, argument});
    auto it = answers_.find(entryPoint);
    // A used-up queue stays in the map, so finding the entry point does not mean that an answer is
    // left.
    if (it != answers_.end() && !it->second.empty()) {
      answer = std::move(it->second.front());
      it->second.pop_front();
      answered = true;
    }
  }
  // An unprepared call is only recorded. Delivery waits until the lock is released, so mutex_ is
  // not held while posting.
  if (answered) deliver(std::move(answer));
}

void ScriptedNativeBridge::answerNext(const std::string& entryPoint, std::string message) {
  std::lock_guard lock(mutex_);
  answers_[entryPoint].push_back(std::move(message));
}

std::vector<ScriptedNativeBridge::Call> ScriptedNativeBridge::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

void ScriptedNativeBridge::clearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

}  // namespace engine
