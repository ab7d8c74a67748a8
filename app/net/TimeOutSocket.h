#pragma once
// The timed connect of one game-server connection: connects a Pomelo protocol
// client with a time-out, asynchronously or blocking, and reports once whether
// it worked. It keeps no state of its own: each connect belongs to its client,
// so connects of different connections never share anything.
#include <exception>
#include <functional>
#include <string>

#include "app/net/ServerEnums.h"
#include "engine/net/PomeloClient.h"

struct TimeOutSocket {
  // A null exception: connected.
  using Callback = std::function<void(std::exception_ptr exception)>;

  // ASync: connects on the net thread, which runs the callback. Sync: connects on the calling
  // thread, which runs the callback. Cpp and Http: no connect, no callback. Every failure
  // (refused, unreachable, too slow, a bad address) is reported as an NSTimeoutException.
  static void TryConnect(engine::PomeloClient& client, const std::string& host, int port, int timeoutMiliSecond,
                         Callback callBack, ConnectType tState);
};
