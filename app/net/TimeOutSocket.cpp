/*
 * Runs one timed connect and turns its result into the callback's terms. An error code handed to
 * the handler and an exception thrown by the connect call both end as NSTimeoutException, so the
 * real cause is found only in the log.
 */
#include "app/net/TimeOutSocket.h"

#include "app/net/NSNetExceptions.h"
#include "engine/core/Log.h"

void TimeOutSocket::TryConnect(engine::PomeloClient& client, const std::string& host, int port, int timeoutMiliSecond,
                               Callback callBack, ConnectType tState) {
  if (tState != ConnectType::ASync && tState != ConnectType::Sync) return;
  const engine::ConnectMode mode =
      tState == ConnectType::Sync ? engine::ConnectMode::Blocking : engine::ConnectMode::Async;
  // Holds its own copy of the callback, because an asynchronous connect can finish after
  // TryConnect has returned and its parameters are gone.
  auto done = [callBack](std::error_code error) {
    if (!error) {
      if (callBack) callBack(nullptr);
      return;
    }
    // A refused connect counts as a time-out too: the player is offered a retry either way.
    engine::Log::warning("TimeOutSocket::TryConnect: {}", error.message());
    if (callBack) callBack(std::make_exception_ptr(NSTimeoutException()));
  };
  try {
    client.connect(host, port, std::chrono::milliseconds(timeoutMiliSecond), mode, done);
  } catch (const std::exception& e) {
    engine::Log::warning("TimeOutSocket::TryConnect: {}", e.what());
    if (callBack) callBack(std::make_exception_ptr(NSTimeoutException()));
  }
}
