#pragma once
// A game-server transport scripted by the test: every connection the client
// opens is recorded, and the test decides when and how its handshake and its
// request are answered (from a background thread, as a real transport would).
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/net/NSPomeloManager.h"

namespace nettest {

class ScriptedConnection : public NSPomeloConnection, public std::enable_shared_from_this<ScriptedConnection> {
 public:
  std::string host;
  int port = 0;
  PomeloHandshakeCallback handshake;
  std::string route;
  nlohmann::json body;
  PomeloCallback callback;
  bool requested = false;
  bool disconnected = false;

  void request(const std::string& r, const nlohmann::json& b, PomeloCallback cb) override {
    route = r;
    body = b;
    callback = std::move(cb);
    requested = true;
  }
  void disconnect() override { disconnected = true; }

  // Runs `fn` on a thread of its own and waits for it, as the net thread would call back.
  static void onOtherThread(const std::function<void()>& fn) { std::thread(fn).join(); }

  void acceptHandshake() {
    onOtherThread([this] { handshake(*this, nlohmann::json::object(), nullptr); });
  }
  void failHandshake(std::exception_ptr e) {
    onOtherThread([this, e] {
      ExceptionJsonObject f{e};
      handshake(*this, nlohmann::json::object(), &f);
    });
  }
  void reply(const nlohmann::json& r) {
    onOtherThread([this, r] { callback(r, nullptr); });
  }
  void failRequest(std::exception_ptr e) {
    onOtherThread([this, e] {
      ExceptionJsonObject f{e};
      callback(nlohmann::json::object(), &f);
    });
  }
};

class ScriptedTransport {
 public:
  std::vector<std::shared_ptr<ScriptedConnection>> connections;

  NSPomeloManager::ConnectionFactory factory() {
    return [this](const std::string& host, int port, PomeloHandshakeCallback cb, float, ConnectType) {
      auto c = std::make_shared<ScriptedConnection>();
      c->host = host;
      c->port = port;
      c->handshake = std::move(cb);
      connections.push_back(c);
      return c;
    };
  }
  ScriptedConnection& last() { return *connections.back(); }
};

}  // namespace nettest
