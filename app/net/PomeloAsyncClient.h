#pragma once
// One connection of the game-server client on the Pomelo protocol client:
// connects with a time-out at once, runs the handshake and then carries one
// request. The handshake callback runs at most once, with the handshake's user
// object or a failure object; the request callback likewise. A connection that
// ends before its outcome was reported (refused handshake, kick, close by the
// server, heartbeat time-out) reports an NSSocketException at once.
#include <memory>
#include <string>

#include "app/net/NSPomeloConnection.h"
#include "app/net/ServerEnums.h"
#include "app/net/TimeOutSocket.h"
#include "engine/net/PomeloClient.h"

class PomeloAsyncClient : public engine::PomeloClient, public NSPomeloConnection {
 public:
  // host: an IP address literal. With Cpp or Http nothing is connected and nothing called back.
  PomeloAsyncClient(const std::string& host, int port, PomeloHandshakeCallback handshakeCallback, float timeOutSeconds,
                    ConnectType tState);
  ~PomeloAsyncClient() override;

  void request(const std::string& route, const nlohmann::json& body, PomeloCallback callback) override;
  void disconnect() override;

 private:
  struct Session;
  void onResult(std::exception_ptr exception);

  std::shared_ptr<Session> session_;
  TimeOutSocket socket_;
};
