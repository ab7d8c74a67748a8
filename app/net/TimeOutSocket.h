#pragma once
// The timed connect of one game-server connection: connects a Pomelo protocol
// client with a time-out, asynchronously or blocking, and reports once whether
// it worked. Its state belongs to the one connection, so connects of different
// connections never share it.
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "app/net/ServerEnums.h"
#include "engine/net/PomeloClient.h"

class TimeOutSocket {
 public:
  // A null exception: connected.
  using Callback = std::function<void(std::exception_ptr exception)>;

  explicit TimeOutSocket(engine::PomeloClient& client) : client_(client) {}

  // ASync: connects on the net thread, which runs the callback. Sync: connects on the calling
  // thread, which runs the callback. Cpp and Http: no connect, no callback. Every failure
  // (refused, unreachable, too slow, a bad address) is reported as an NSTimeoutException.
  void TryConnect(const std::string& host, int port, int timeoutMiliSecond, Callback callBack, ConnectType tState);

  bool IsConnectionSuccessful() const { return *connected_; }

 private:
  engine::PomeloClient& client_;
  // Shared with the connect completion, which may outlive this object by a moment.
  std::shared_ptr<std::atomic<bool>> connected_ = std::make_shared<std::atomic<bool>>(false);
};
