#pragma once
// Sending the memory activity's pending results (the first score of each
// round passed, kept in the player data and on the device): one request per
// result in the order recorded, each awaited. A result the server took leaves
// the pending map at once and the map is stored after each change; the first
// refusal stops the sending and keeps that result and the rest.
#include <memory>

#include "app/progress/PendingUpload.h"
#include "engine/core/Task.h"

namespace MemoryResults {

// `outcome`, when given, tells how the sending ended.
engine::Task send(std::shared_ptr<UploadOutcome> outcome = nullptr);
// Pending results are held.
bool pending();

}  // namespace MemoryResults
