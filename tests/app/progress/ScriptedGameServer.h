#pragma once
// A game server scripted inside the test: NSPomeloManager's connections are
// replaced by ones that answer at once, the gate with a connector, every other
// route by the test's handler (a reply body, or a failure code). Requests are
// decrypted and replies encrypted with the manager's own cipher, so what the
// handler sees is exactly what a server would. A failure is cleared the way
// the error board's confirmation does, and the record gets its error code.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/net/NSPomeloManager.h"
#include "engine/core/MainThreadQueue.h"

namespace progresstest {

struct ScriptedReply {
  int code = 200;  // not 200: the connector answers with this failure code
  nlohmann::json body = nlohmann::json::object();
};

class ScriptedGameServer {
 public:
  using Handler = std::function<ScriptedReply(const std::string& route, const nlohmann::json& body)>;

  static constexpr const char* keys = "abcdefg";
  static constexpr const char* iv = "12345678";

  struct Request {
    std::string route;
    nlohmann::json body;
  };

  explicit ScriptedGameServer(Handler handler) : state_(std::make_shared<State>()) {
    state_->handler = std::move(handler);
    NSPomeloManager* m = NSPomeloManager::current();
    m->setCipherSettings(keys, iv);
    auto state = state_;
    m->setConnectionFactory([state](const std::string&, int, PomeloHandshakeCallback handshake, float, ConnectType) {
      auto c = std::make_shared<Connection>(state);
      handshake(*c, nlohmann::json::object(), nullptr);
      return c;
    });
    // The error board's confirmation: the failed request ends with its code on the record.
    m->OnError = [](const NSPomeloMessage*, std::exception_ptr) {
      engine::MainThreadQueue::shared().post([] {
        if (auto* mgr = NSPomeloManager::current()) mgr->ClearErrorAndResponseMessage();
      });
    };
    m->ConnectGate("127.0.0.1", 1);
  }

  const std::vector<Request>& requests() const { return state_->requests; }
  void setHandler(Handler h) { state_->handler = std::move(h); }

 private:
  struct State {
    Handler handler;
    std::vector<Request> requests;
  };

  class Connection : public NSPomeloConnection {
   public:
    explicit Connection(std::shared_ptr<State> s) : state_(std::move(s)) {}
    void request(const std::string& route, const nlohmann::json& body, PomeloCallback callback) override {
      if (route == NSPomeloManager::gateRoute) {
        callback({{"code", 200}, {"host", "127.0.0.1"}, {"port", 2}}, nullptr);
        return;
      }
      NSPomeloManager* m = NSPomeloManager::current();
      auto plain = m->DecryptDES(body.value("m", std::string()));
      const nlohmann::json request = plain ? *plain : nlohmann::json();
      state_->requests.push_back({route, request});
      const ScriptedReply reply = state_->handler(route, request);
      if (reply.code != 200) {
        callback({{"code", reply.code}, {"msg", "refused"}}, nullptr);
        return;
      }
      const std::string digit = "7";
      callback({{"code", 200}, {"msg", digit + m->EncryptDES(reply.body.dump(), std::string(keys) + digit)}}, nullptr);
    }
    void disconnect() override {}

   private:
    std::shared_ptr<State> state_;
  };

  std::shared_ptr<State> state_;
};

}  // namespace progresstest
