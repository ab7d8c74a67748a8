#include "engine/net/NetService.h"

#include "engine/core/Log.h"

namespace engine {

NetService& NetService::shared() {
  static NetService service;
  return service;
}

NetService::NetService() : context_(1), work_(asio::make_work_guard(context_)) {
  thread_ = std::thread([this] {
    for (;;) {
      try {
        context_.run();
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
