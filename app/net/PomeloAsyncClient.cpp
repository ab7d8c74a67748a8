#include "app/net/PomeloAsyncClient.h"

#include <mutex>

#include "app/net/NSNetExceptions.h"
#include "engine/core/Log.h"

// The state the background callbacks share. The callbacks hold it, never the client object,
// so a client being destroyed on the main thread is not touched from the net thread.
struct PomeloAsyncClient::Session : NSPomeloConnection, std::enable_shared_from_this<Session> {
  std::recursive_mutex mutex;
  engine::PomeloClient* client = nullptr;  // null once the client is going away
  PomeloHandshakeCallback handshake;
  PomeloCallback pending;
  bool handshaken = false;
  bool closing = false;

  void reportHandshake(const nlohmann::json& user, std::exception_ptr failure) {
    PomeloHandshakeCallback cb;
    {
      std::lock_guard lock(mutex);
      cb = std::move(handshake);
      handshake = nullptr;
      if (!failure) handshaken = true;
    }
    if (!cb) return;
    if (failure) {
      ExceptionJsonObject f{failure};
      cb(*this, nlohmann::json::object(), &f);
    } else {
      cb(*this, user, nullptr);
    }
  }

  void reportRequest(const nlohmann::json& body, std::exception_ptr failure) {
    PomeloCallback cb;
    {
      std::lock_guard lock(mutex);
      cb = std::move(pending);
      pending = nullptr;
    }
    if (!cb) return;
    if (failure) {
      ExceptionJsonObject f{failure};
      cb(nlohmann::json::object(), &f);
    } else {
      cb(body, nullptr);
    }
  }

  // The connection ended before its outcome was reported: say so now rather than leave the
  // request to the busy time-out.
  void lost(const std::string& reason) {
    {
      std::lock_guard lock(mutex);
      if (closing) return;
    }
    auto failure = std::make_exception_ptr(NSSocketException("connection lost: " + reason));
    reportHandshake(nlohmann::json::object(), failure);
    reportRequest(nlohmann::json::object(), failure);
  }

  // A protocol error after the handshake (a reply that is not JSON, a refused request) ends the
  // request; during the handshake the close that follows reports it.
  void protocolError(const std::string& message) {
    {
      std::lock_guard lock(mutex);
      if (closing || !handshaken) return;
    }
    reportRequest(nlohmann::json::object(), std::make_exception_ptr(std::runtime_error("protocol error: " + message)));
  }

  void onResult(std::exception_ptr exception) {
    if (exception) {
      try {
        std::rethrow_exception(exception);
      } catch (const std::exception& e) {
        engine::Log::warning("onResult:{}", e.what());
      }
      reportHandshake(nlohmann::json::object(), std::make_exception_ptr(NSTimeoutException()));
      return;
    }
    std::lock_guard lock(mutex);
    if (!client || closing) return;
    std::weak_ptr<Session> weak = weak_from_this();
    client->start(nlohmann::json::object(), [weak](const nlohmann::json& user) {
      if (auto self = weak.lock()) self->reportHandshake(user.is_object() ? user : nlohmann::json::object(), nullptr);
    });
  }

  void request(const std::string& route, const nlohmann::json& body, PomeloCallback callback) override {
    std::unique_lock lock(mutex);
    if (!client || closing) {
      lock.unlock();
      ExceptionJsonObject f{std::make_exception_ptr(NSSocketException("request on a closed connection"))};
      if (callback) callback(nlohmann::json::object(), &f);
      return;
    }
    pending = std::move(callback);
    std::weak_ptr<Session> weak = weak_from_this();
    client->request(route, body, [weak](const nlohmann::json& reply) {
      if (auto self = weak.lock()) self->reportRequest(reply, nullptr);
    });
  }

  void disconnect() override {
    std::lock_guard lock(mutex);
    closing = true;
    if (client) client->engine::PomeloClient::disconnect();
  }
};

PomeloAsyncClient::PomeloAsyncClient(const std::string& host, int port, PomeloHandshakeCallback handshakeCallback,
                                     float timeOutSeconds, ConnectType tState)
    : session_(std::make_shared<Session>()), socket_(*this) {
  session_->client = this;
  session_->handshake = std::move(handshakeCallback);
  std::weak_ptr<Session> weak = session_;
  on(engine::PomeloClient::disconnectEvent, [weak](const nlohmann::json& data) {
    if (auto s = weak.lock()) s->lost(data.value("reason", std::string("closed")));
  });
  on(engine::PomeloClient::errorEvent, [weak](const nlohmann::json& data) {
    if (auto s = weak.lock()) s->protocolError(data.value("message", std::string()));
  });
  auto session = session_;
  socket_.TryConnect(
      host, port, static_cast<int>(timeOutSeconds * 1000.0f), [session](std::exception_ptr e) { session->onResult(e); },
      tState);
}

PomeloAsyncClient::~PomeloAsyncClient() {
  std::lock_guard lock(session_->mutex);
  session_->closing = true;
  session_->client = nullptr;
  session_->handshake = nullptr;
  session_->pending = nullptr;
}

void PomeloAsyncClient::request(const std::string& route, const nlohmann::json& body, PomeloCallback callback) {
  session_->request(route, body, std::move(callback));
}

void PomeloAsyncClient::disconnect() { session_->disconnect(); }
