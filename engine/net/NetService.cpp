#include "engine/net/NetService.h"

#include "engine/core/Log.h"

#include <chrono>

namespace engine {

NetService& NetService::shared() {
  static NetService service;
  return service;
}

namespace {
// How long the thread keeps polling after a handler ran before it sleeps again. A request is a
// short burst (connect, handshake, request, response, each a few dozen microseconds apart on a
// near server); polling through the gaps spares a sleep and a wake-up per step, which cost more
// than the step itself. Idle, the thread sleeps as before.
constexpr auto pollAfterWork = std::chrono::microseconds(250);
}  // namespace

void NetService::runLoop() {
  while (!context_.stopped()) {
    if (context_.run_one() == 0) continue;
    auto until = std::chrono::steady_clock::now() + pollAfterWork;
    while (!context_.stopped()) {
      const auto now = std::chrono::steady_clock::now();
      if (context_.poll() > 0)
        until = now + pollAfterWork;
      else if (now >= until)
        break;
    }
  }
}

NetService::NetService() : context_(1), work_(asio::make_work_guard(context_)) {
  thread_ = std::thread([this] {
    for (;;) {
      try {
        runLoop();
        return;
      } catch (const std::exception& e) {
        // A handler that throws must not take the whole process down with it.
        Log::error("NetService: a network handler threw: {}", e.what());
      }
    }
  });
}

NetService::~NetService() {
  work_.reset();
  context_.stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace engine
