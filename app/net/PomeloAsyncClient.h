#pragma once
// One connection of the game-server client on the Pomelo protocol client:
// connects with a time-out at once, runs the handshake and then carries one
// request. The handshake callback runs at most once, with the handshake's user
// object or a failure object; the request callback likewise. A connection that
// ends before its outcome was reported (refused handshake, kick, close by the
// server, heartbeat time-out) reports an NSSocketException at once.
//
// Made by open(): the protocol's callbacks hold the client weakly, so a client
// dropped on the main thread is never touched from the net thread afterwards.
#include <memory>
#include <mutex>
#include <string>

#include "app/net/NSPomeloConnection.h"
#include "app/net/ServerEnums.h"
#include "engine/net/PomeloClient.h"

class PomeloAsyncClient : public engine::PomeloClient,
                          public NSPomeloConnection,
                          public std::enable_shared_from_this<PomeloAsyncClient> {
 public:
  // host: an IP address literal. With Cpp or Http nothing is connected and nothing called back.
  static std::shared_ptr<PomeloAsyncClient> open(const std::string& host, int port,
                                                 PomeloHandshakeCallback handshakeCallback, float timeOutSeconds,
                                                 ConnectType tState);
  ~PomeloAsyncClient() override;

  void request(const std::string& route, const nlohmann::json& body, PomeloCallback callback) override;
  void disconnect() override;

 private:
  explicit PomeloAsyncClient(PomeloHandshakeCallback handshakeCallback);
  void onResult(std::exception_ptr exception);
  void reportHandshake(const nlohmann::json& user, std::exception_ptr failure);
  void reportRequest(const nlohmann::json& body, std::exception_ptr failure);
  void lost(const std::string& reason);
  void protocolError(const std::string& message);

  // Guards the callbacks and flags below against the net thread and the main thread.
  std::recursive_mutex mutex_;
  PomeloHandshakeCallback handshakeCallback_;
  PomeloCallback pending_;
  bool handshaken_ = false;
  bool closing_ = false;
};
