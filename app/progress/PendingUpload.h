#pragma once
// Sending pending results to the game server: one request per entry, each
// waited for, an entry counted as taken only when its reply carried no server
// error, and the walk stopped at the first error so that entry and the rest
// stay pending. The busy flag of the task that walks is held by an
// UploadBusyFlag for the task's whole life.
#include <functional>
#include <memory>
#include <vector>

#include "app/net/NSAsyncNetEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"

// Sets a task's "Doing" flag and clears it when the task's frame goes, whichever way the task
// ends (its last line, an early return, an exception, or its owner being destroyed). The flag
// belongs to `owner`; once the owner is gone it is not touched.
class UploadBusyFlag {
 public:
  // True when the flag was free and is now held; a start while it is set must do nothing.
  static bool tryTake(bool& flag) {
    if (flag) return false;
    flag = true;
    return true;
  }
  UploadBusyFlag(bool& flag, engine::Component* owner) : flag_(&flag), owner_(owner), hasOwner_(owner != nullptr) {}
  ~UploadBusyFlag() {
    if (!hasOwner_ || owner_.get()) *flag_ = false;
  }
  UploadBusyFlag(const UploadBusyFlag&) = delete;
  UploadBusyFlag& operator=(const UploadBusyFlag&) = delete;

 private:
  bool* flag_;
  engine::Handle<engine::Component> owner_;
  bool hasOwner_;
};

// How a walk ended.
struct UploadOutcome {
  int sent = 0;       // requests whose reply came back
  int accepted = 0;   // entries the server took
  int errorCode = 0;  // the code of the reply that stopped the walk; 0 when none did
};

namespace PendingUpload {

template <class Entry>
using MakeRecord = std::function<std::shared_ptr<NSAsyncNetEntity>(Entry&)>;
template <class Entry>
using Accepted = std::function<void(Entry&, NSAsyncNetEntity&)>;

// Walks `entries` in order. For each: the record `makeRecord` builds (null: the entry is skipped) is
// sent and waited for; with
// no server error `accepted` runs (it marks the entry taken and writes the local record at once);
// at the first server error the walk ends. `entries` is a snapshot, so entries added while the
// walk runs wait for the next walk. `outcome`, when given, must outlive the task.
template <class Entry>
engine::Task walk(std::vector<std::shared_ptr<Entry>> entries, MakeRecord<Entry> makeRecord, Accepted<Entry> accepted,
                  std::shared_ptr<UploadOutcome> outcome = nullptr) {
  if (!outcome) outcome = std::make_shared<UploadOutcome>();
  for (const std::shared_ptr<Entry>& entry : entries) {
    if (!entry) continue;
    std::shared_ptr<NSAsyncNetEntity> record = makeRecord(*entry);
    if (!record) continue;
    co_await record->sync();
    ++outcome->sent;
    if (record->hasServerError()) {
      // The player has been shown the failure by the request pipeline; what is left stays pending.
      outcome->errorCode = record->errorCode;
      engine::Log::warning("PendingUpload::walk: {} refused with code {}; {} entries stay pending", record->route,
                           record->errorCode, entries.size() - static_cast<size_t>(outcome->accepted));
      co_return;
    }
    ++outcome->accepted;
    accepted(*entry, *record);
  }
}

}  // namespace PendingUpload
