/*
 * Runs an HTTP GET as a coroutine that polls the request once a frame and leaves the outcome in
 * the caller's FetchResult. That result is passed by reference, so it must live until the task has
 * ended. Its ok flag is set last, after the stall, transfer and status checks have passed.
 */
#include "app/startup/ConfigFetch.h"

#include <charconv>
#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"

// The suffix starts a query, so the address must not have one yet.
std::string ConfigFetch::withTicks(const std::string& address) {
  return address + "?t=" + std::to_string(engine::Clock::nowTicks());
}

namespace {

std::int64_t byteSetting(const char* key, std::int64_t fallback) {
  const std::string text = engine::Settings::shared().text(key, "");
  if (text.empty()) return fallback;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text: "64k" parses as 64 but stops before the k, so the
  // fallback is used, as it is for "0" and "-5".
  if (ec == std::errc() && end == text.data() + text.size() && value > 0) return value;
  engine::Log::warning("ConfigFetch: the setting {} is not a number of bytes; using {}", key, fallback);
  return fallback;
}

}  // namespace

std::int64_t ConfigFetch::listMaxBytes() { return byteSetting("configListMaxBytes", std::int64_t{1} << 20); }
std::int64_t ConfigFetch::archiveMaxBytes() { return byteSetting("updateArchiveMaxBytes", std::int64_t{256} << 20); }

engine::Task ConfigFetch::get(std::string url, float timeoutSeconds, float stallSeconds, FetchResult& out,
                              std::function<void(float)> progress) {
  co_await get(std::move(url), timeoutSeconds, stallSeconds, listMaxBytes(), out, std::move(progress));
}

engine::Task ConfigFetch::get(std::string url, float timeoutSeconds, float stallSeconds, std::int64_t maxBytes,
                              FetchResult& out, std::function<void(float)> progress) {
  // Clears a reused result, so an earlier body or ok cannot survive a failure.
  out = FetchResult{};
  auto request = engine::HttpClient::shared().get(url, timeoutSeconds);
  request->setMaxBytes(maxBytes);
  using Clock = std::chrono::steady_clock;
  // Wall time: a stall is about the network, not the game's (scalable, stepped) clock.
  auto lastChange = Clock::now();
  // No byte count equals -1, so the first pass stamps lastChange and a connection that delivers
  // nothing is timed from there.
  std::int64_t lastBytes = -1;
  bool stalled = false;
  while (!request->done()) {
    if (progress) progress(request->progress());
    if (stallSeconds > 0.f) {
      const auto now = Clock::now();
      if (request->bytesReceived() != lastBytes) {
        lastBytes = request->bytesReceived();
        lastChange = now;
      } else if (std::chrono::duration<float>(now - lastChange).count() >= stallSeconds) {
        stalled = true;
        request->cancel();
        break;
      }
    }
    co_await engine::nextFrame();
  }
  // Tested before ok(), so the error names the stall and not the cancelled request.
  if (stalled) {
    out.error = "stalled: no data for " + std::to_string(static_cast<int>(stallSeconds)) + " s";
    co_return;
  }
  if (!request->ok()) {
    out.error = request->timedOut() ? "timed out" : request->error();
    co_return;
  }
  if (request->status() != 200) {
    out.error = "HTTP " + std::to_string(request->status());
    co_return;
  }
  out.ok = true;
  out.body = request->body();
}
