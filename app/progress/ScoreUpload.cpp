/*
 * Sends a single record to the server under a busy flag, then notes in the shared outcome the
 * attempt and either the error code or the acceptance.
 */
#include "app/progress/ScoreUpload.h"

namespace ScoreUpload {

engine::Task sendOnce(bool& doing, engine::Component* owner, std::shared_ptr<NSAsyncNetEntity> record,
                      bool syncOnSuccess, std::shared_ptr<UploadOutcome> outcome) {
  if (!UploadBusyFlag::tryTake(doing)) co_return;
  UploadBusyFlag hold(doing, owner);
  if (!record) co_return;
  if (!outcome) outcome = std::make_shared<UploadOutcome>();
  co_await record->sync();
  ++outcome->sent;
  if (record->hasServerError()) {
    outcome->errorCode = record->errorCode;
    co_return;
  }
  ++outcome->accepted;
  // A record that is not a SyncToMemoryObject still counts as accepted; it has no totals to copy.
  if (syncOnSuccess)
    if (auto* totals = dynamic_cast<SyncToMemoryObject*>(record.get())) totals->syncToMemory();
}

}  // namespace ScoreUpload
