#include "engine/net/NetService.h"

#include "engine/core/Log.h"

namespace engine {

NetService& NetService::shared() {
  static NetService service;
  return service;
}

// The thread sleeps in the system's wait for socket and timer readiness and wakes
// when one is ready or work is posted. It never polls: on a loaded machine a
// polling thread uses up its share of the processor and is then not running
// when the reply it polls for arrives, while a sleeping one is woken at once.
void NetService::runLoop() { context_.run(); }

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
