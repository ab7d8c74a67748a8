/*
 * Takes one connection from connect through handshake to request, with at most one callback for
 * each stage. open() wires the events and starts connecting; onResult() then starts the handshake,
 * and request() stores its callback until the reply. Replies, lost connections and protocol errors
 * all meet in reportHandshake() and reportRequest(), which empty the callback slot under mutex_
 * before calling, so whichever outcome comes first wins.
 */
#include "app/net/PomeloAsyncClient.h"

#include "app/net/NSNetExceptions.h"
#include "app/net/TimeOutSocket.h"
#include "engine/core/Log.h"

std::shared_ptr<PomeloAsyncClient> PomeloAsyncClient::open(const std::string& host, int port,
                                                           PomeloHandshakeCallback handshakeCallback,
                                                           float timeOutSeconds, ConnectType tState) {
  // The constructor is private, so std::make_shared cannot be used; shared ownership is what lets
  // weak_from_this() work later.
  std::shared_ptr<PomeloAsyncClient> client(new PomeloAsyncClient(std::move(handshakeCallback)));
  std::weak_ptr<PomeloAsyncClient> weak = client;
  // Handlers go in before the connect starts, so an early close is not missed. A strong reference
  // stored in the client's own handlers would keep the client alive for ever, hence the weak one.
  client->on(engine::PomeloClient::disconnectEvent, [weak](const nlohmann::json& data) {
    if (auto c = weak.lock()) c->lost(data.value("reason", std::string("closed")));
  });
  client->on(engine::PomeloClient::errorEvent, [weak](const nlohmann::json& data) {
    if (auto c = weak.lock()) c->protocolError(data.value("message", std::string()));
  });
  // Seconds become whole milliseconds with the rest cut off: 2.5 gives 2500.
  TimeOutSocket::TryConnect(
      *client, host, port, static_cast<int>(timeOutSeconds * 1000.0f),
      [weak](std::exception_ptr e) {
        if (auto c = weak.lock()) c->onResult(e);
      },
      tState);
  return client;
}

PomeloAsyncClient::PomeloAsyncClient(PomeloHandshakeCallback handshakeCallback)
    : handshakeCallback_(std::move(handshakeCallback)) {}

PomeloAsyncClient::~PomeloAsyncClient() {
  std::lock_guard lock(mutex_);
  closing_ = true;
  handshakeCallback_ = nullptr;
  pending_ = nullptr;
}

void PomeloAsyncClient::reportHandshake(const nlohmann::json& user, std::exception_ptr failure) {
  PomeloHandshakeCallback cb;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock but called after its release, so the callback can call request() or
    // disconnect() with no lock held here, and a second report finds the slot empty.
    cb = std::move(handshakeCallback_);
    handshakeCallback_ = nullptr;
    if (!failure) handshaken_ = true;
  }
  if (!cb) return;
  if (failure) {
    // f lives in this stack frame, so the callback must not keep the pointer it is given.
    ExceptionJsonObject f{failure};
    cb(*this, nlohmann::json::object(), &f);
  } else {
    cb(*this, user, nullptr);
  }
}

void PomeloAsyncClient::reportRequest(const nlohmann::json& body, std::exception_ptr failure) {
  PomeloCallback cb;
  {
    std::lock_guard lock(mutex_);
    cb = std::move(pending_);
    pending_ = nullptr;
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
void PomeloAsyncClient::lost(const std::string& reason) {
  {
    std::lock_guard lock(mutex_);
    // After disconnect() the close was asked for, so neither callback hears of it.
    if (closing_) return;
  }
  auto failure = std::make_exception_ptr(NSSocketException("connection lost: " + reason));
  // Once the handshake has been reported its slot is empty, so this call does nothing and just a
  // waiting request fails.
  reportHandshake(nlohmann::json::object(), failure);
  reportRequest(nlohmann::json::object(), failure);
}

// A protocol error after the handshake (a reply that is not JSON, a refused request) ends the
// request; during the handshake the close that follows reports it.
void PomeloAsyncClient::protocolError(const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    if (closing_ || !handshaken_) return;
  }
  reportRequest(nlohmann::json::object(), std::make_exception_ptr(std::runtime_error("protocol error: " + message)));
}

void PomeloAsyncClient::onResult(std::exception_ptr exception) {
  if (exception) {
    try {
      std::rethrow_exception(exception);
    } catch (const std::exception& e) {
      engine::Log::warning("onResult:{}", e.what());
    }
    // Whatever stopped the connect, the caller gets NSTimeoutException; the real cause goes to the
    // log alone.
    reportHandshake(nlohmann::json::object(), std::make_exception_ptr(NSTimeoutException()));
    return;
  }
  std::lock_guard lock(mutex_);
  // disconnect() may have come while the connect was still running; then no handshake starts.
  if (closing_) return;
  std::weak_ptr<PomeloAsyncClient> weak = weak_from_this();
  start(nlohmann::json::object(), [weak](const nlohmann::json& user) {
    // A user value that is null or a list becomes {}, so the callback can rely on an object.
    if (auto c = weak.lock()) c->reportHandshake(user.is_object() ? user : nlohmann::json::object(), nullptr);
  });
}

void PomeloAsyncClient::request(const std::string& route, const nlohmann::json& body, PomeloCallback callback) {
  std::unique_lock lock(mutex_);
  if (closing_) {
    // Released first, so the callback runs without the lock.
    lock.unlock();
    ExceptionJsonObject f{std::make_exception_ptr(NSSocketException("request on a closed connection"))};
    if (callback) callback(nlohmann::json::object(), &f);
    return;
  }
  // Stored before sending, so a reply or error raised during the call finds it. There is a single
  // slot: a request made while another waits replaces its callback.
  pending_ = std::move(callback);
  std::weak_ptr<PomeloAsyncClient> weak = weak_from_this();
  engine::PomeloClient::request(route, body, [weak](const nlohmann::json& reply) {
    if (auto c = weak.lock()) c->reportRequest(reply, nullptr);
  });
}

void PomeloAsyncClient::disconnect() {
  std::lock_guard lock(mutex_);
  // Set before the base closes the connection, so lost() ignores a disconnect event that this
  // close raises. Because mutex_ is recursive, the event may even arrive within this call.
  closing_ = true;
  engine::PomeloClient::disconnect();
}
