#pragma once
// One HTTP GET of the start-up, waited for frame by frame: the configuration
// texts (with a time-out) and the bundle list and update archives (with a
// stall time-out: the transfer is given up when no byte arrives for a while).
// A reply other than 200 counts as a failure.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Task.h"

struct FetchResult {
  bool ok = false;
  std::string body;
  // Why it failed ("HTTP 404", "timed out", "stalled", curl's text); empty on success.
  std::string error;
};

class ConfigFetch {
 public:
  // The address with the query "?t=" + the local time in 100-ns ticks, which keeps caches out.
  static std::string withTicks(const std::string& address);

  // Fetches `url`; `timeoutSeconds` <= 0: none; `stallSeconds` <= 0: no stall check;
  // a reply of more than `maxBytes` is cut and fails. The progress callback gets 0..1
  // every frame while the transfer runs.
  static engine::Task get(std::string url, float timeoutSeconds, float stallSeconds, std::int64_t maxBytes,
                          FetchResult& out, std::function<void(float)> progress = {});
  // The same, bounded by listMaxBytes(): for configuration texts, lists and signatures.
  static engine::Task get(std::string url, float timeoutSeconds, float stallSeconds, FetchResult& out,
                          std::function<void(float)> progress = {});

  // The deployment setting "configListMaxBytes" (1 MiB when unset): the bound of every
  // configuration text, list and signature.
  static std::int64_t listMaxBytes();
  // The deployment setting "updateArchiveMaxBytes" (256 MiB when unset): the bound of one update archive.
  static std::int64_t archiveMaxBytes();
};
