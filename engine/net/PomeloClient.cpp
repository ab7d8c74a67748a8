/*
 * Runs one Pomelo connection as a small state machine on an asio strand. The public methods copy
 * the shared Impl pointer and dispatch their work to that strand, so the object outlives the calls
 * still queued on it. connect() delivers a socket, start() begins the read loop and sends the
 * handshake, and the accepted reply opens the way for requests and notifies. Received bytes pass
 * from the reader through handle() to the handshake or data handler; outgoing packages pass
 * through send() into a queue with one write under way at a time. Errors, time-outs, kicks and
 * disconnects end in close(), which acts once.
 */
#include "engine/net/PomeloClient.h"

#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/net/NetService.h"
#include "engine/net/PomeloCodec.h"
#include "engine/net/PomeloPackageReader.h"
#include "engine/net/TcpConnector.h"

#include <fmt/format.h>
#include <asio/bind_executor.hpp>
#include <asio/dispatch.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <array>
#include <atomic>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine {

using Clock = std::chrono::steady_clock;

namespace {
// Borrows the bytes without copying, so the view must not outlive the container it was made from.
std::string_view asText(const Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
}  // namespace

// Everything but `state` and the event table is touched only on `strand`.
struct PomeloClient::Impl : std::enable_shared_from_this<PomeloClient::Impl> {
  // Both timers are built from strand, and members are initialised in declaration order, so strand
  // must stay declared before them.
  explicit Impl(std::string type)
      : clientType(std::move(type)),
        strand(asio::make_strand(NetService::shared().context())),
        heartbeatTimer(strand),
        timeoutTimer(strand) {}

  const std::string clientType;
  TcpConnector::Executor strand;
  // Null until connected() delivers a socket. close() closes it but leaves the pointer set, so
  // code that wants to use it must test closed as well.
  std::unique_ptr<TcpConnector::Socket> socket;
  // Written on the strand but atomic, because state() reads it from the caller's thread.
  std::atomic<State> state{State::Start};
  std::atomic<bool> connectStarted{false};
  bool closed = false;                 // strand: close() ran
  std::atomic<bool> closeDone{false};  // close() has returned: no user callback can run any more

  PomeloPackageReader reader;
  // One buffer is enough because the next read is started only after the previous bytes have been
  // handed to the reader.
  std::array<std::uint8_t, 1024> readBuffer{};
  std::deque<std::shared_ptr<const Bytes>> writeQueue;
  // True from the start of an async_write until its handler runs. asio forbids overlapping
  // async_write calls on one stream, so later packages wait in writeQueue meanwhile.
  bool writing = false;
  bool corked = false;  // hold writes back while the handshake callback queues the first request

  HandshakeCallback handshakeCallback;
  PomeloHandshake handshake;
  // Zero until a handshake reply asks for a heartbeat; touch() does nothing while it is zero.
  std::chrono::milliseconds heartbeatInterval{0};
  // This timer sends our heartbeats, while timeoutTimer closes the connection when the server
  // falls silent.
  asio::steady_timer heartbeatTimer;
  asio::steady_timer timeoutTimer;

  std::uint32_t nextId = 1;
  struct Pending {
    std::string route;
    ResponseCallback callback;
  };
  // An entry leaves when its response arrives, when its message cannot be encoded, or at close,
  // which drops the callbacks without calling them.
  std::map<std::uint32_t, Pending> pending;

  // Needed because on() changes the table from the caller's thread while emit() reads it on the
  // strand.
  std::mutex eventMutex;
  std::map<std::string, std::vector<EventCallback>> events;

  // Copies the handlers under the lock and calls them after releasing it, in the order they were
  // added. A handler may therefore call on(), which would deadlock on the non-recursive mutex
  // otherwise; what it adds for the same event is first called at the next one.
  void emit(const std::string& event, const nlohmann::json& data) {
    std::vector<EventCallback> handlers;
    {
      std::lock_guard lock(eventMutex);
      auto it = events.find(event);
      if (it == events.end()) return;
      handlers = it->second;
    }
    for (auto& h : handlers) h(data);
  }

  // Reports only and leaves the connection open; a caller that must end it calls close()
  // afterwards.
  void fail(const std::string& message) {
    Log::error("PomeloClient: {}", message);
    emit(errorEvent, {{"message", message}});
  }

  // The flag is set before anything else, so a "disconnect" handler that calls disconnect() again
  // returns at once instead of recursing. The event is raised before the table is cleared, or its
  // handlers would be gone.
  void close(const std::string& reason) {
    if (closed) return;
    closed = true;
    state = State::Closed;
    heartbeatTimer.cancel();
    timeoutTimer.cancel();
    if (socket) {
      std::error_code ignored;
      socket->shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      socket->close(ignored);
    }
    writeQueue.clear();
    reader.clear();
    emit(disconnectEvent, {{"reason", reason}});
    // Handlers may hold the owner of this client; dropping them breaks the cycle.
    pending.clear();
    handshakeCallback = nullptr;
    {
      std::lock_guard lock(eventMutex);
      events.clear();
    }
    // Set last because the destructor skips its wait once it reads true; set any earlier, the
    // client could be destroyed while a "disconnect" handler is still running.
    closeDone = true;
  }

  // Takes a connected socket (or learns it never came) on the strand.
  void connected(std::unique_ptr<TcpConnector::Socket> s) {
    // The connect may finish after disconnect() has already run; the late socket is then closed
    // here instead of being adopted.
    if (closed) {
      if (s) {
        std::error_code ignored;
        s->close(ignored);
      }
      return;
    }
    socket = std::move(s);
    if (socket) {
      // Small packages back to back (acknowledgement, then request): without this the
      // second waits for the peer's delayed ACK.
      std::error_code ignored;
      socket->set_option(asio::ip::tcp::no_delay(true), ignored);
    }
  }

  // Drops the package silently when there is no open socket. While a write is running or the queue
  // is corked it only queues, and the write handler or onHandshake() sends the package later.
  void send(PomeloPackageType type, const Bytes& body) {
    if (closed || !socket) return;
    writeQueue.push_back(std::make_shared<const Bytes>(PomeloCodec::encodePackage(type, body)));
    if (!writing && !corked) writeNext();
  }

  // Writes everything queued in one go (the handshake acknowledgement and the
  // first request then share one segment).
  void writeNext() {
    if (writeQueue.empty()) return;
    writing = true;
    // Keeps Impl alive until the handler has run, even if the PomeloClient is destroyed first.
    auto self = shared_from_this();
    // async_write only refers to the bytes, so the batch takes shared ownership of them and the
    // handler holds the batch until the write ends. That is what allows the queue to be cleared
    // right away.
    auto batch = std::make_shared<std::vector<std::shared_ptr<const Bytes>>>(writeQueue.begin(), writeQueue.end());
    writeQueue.clear();
    std::vector<asio::const_buffer> buffers;
    buffers.reserve(batch->size());
    for (const auto& b : *batch) buffers.emplace_back(asio::buffer(*b));
    asio::async_write(*socket, buffers,
                      asio::bind_executor(strand, [self, batch](const std::error_code& ec, std::size_t) {
                        self->writing = false;
                        if (self->closed) return;
                        if (ec) {
                          self->close(fmt::format("write failed: {}", ec.message()));
                          return;
                        }
                        // Sends what was queued during this write, and stops when there is
                        // nothing.
                        self->writeNext();
                      }));
  }

  void readNext() {
    auto self = shared_from_this();
    // A read returns whatever has arrived: part of a package, or several at once. That is why the
    // bytes go into the reader and the loop below takes out packages until none is complete.
    socket->async_read_some(asio::buffer(readBuffer),
                            asio::bind_executor(strand, [self](const std::error_code& ec, std::size_t n) {
                              // Closing the socket also completes the pending read with an error;
                              // close() has already reported the end, so nothing more is done.
                              if (self->closed) return;
                              if (ec) {
                                self->close(ec == asio::error::eof ? std::string("closed by the server")
                                                                   : fmt::format("receive failed: {}", ec.message()));
                                return;
                              }
                              try {
                                self->reader.feed(self->readBuffer.data(), n);
                                self->touch();
                                // Checked before each package, because a callback run for the
                                // previous one may have closed the client.
                                while (!self->closed) {
                                  auto package = self->reader.next();
                                  if (!package) break;
                                  self->handle(*package);
                                }
                              } catch (const PomeloError& e) {
                                // Errors thrown by the codec or by handle() arrive here: "error"
                                // is raised first, then "disconnect", since close() clears the
                                // handlers.
                                self->fail(e.what());
                                self->close("protocol error");
                                return;
                              }
                              if (!self->closed) self->readNext();
                            }));
  }

  // Any traffic from the server proves it alive: push the heartbeat time-out back.
  void touch() {
    if (heartbeatInterval.count() == 0) return;
    // Setting a new expiry cancels the earlier wait, whose handler then gets an error code and
    // returns. With a heartbeat of 3 seconds, the connection closes after 6 seconds without data.
    timeoutTimer.expires_after(heartbeatInterval * 2);
    auto self = shared_from_this();
    timeoutTimer.async_wait(asio::bind_executor(strand, [self](const std::error_code& ec) {
      if (ec || self->closed) return;
      self->close("heartbeat time-out");
    }));
  }

  // Sends one heartbeat per interval by re-arming itself after each, whatever other traffic there
  // is. It ends when close() cancels the timer or sets closed.
  void scheduleHeartbeat() {
    heartbeatTimer.expires_after(heartbeatInterval);
    auto self = shared_from_this();
    heartbeatTimer.async_wait(asio::bind_executor(strand, [self](const std::error_code& ec) {
      if (ec || self->closed) return;
      self->send(PomeloPackageType::Heartbeat, {});
      self->scheduleHeartbeat();
    }));
  }

  void handle(const PomeloPackage& p) {
    switch (p.type) {
      case PomeloPackageType::Handshake: onHandshake(p.body); break;
      case PomeloPackageType::Heartbeat: break;  // arrival already counted as traffic
      case PomeloPackageType::Data: onData(p.body); break;
      case PomeloPackageType::Kick: {
        nlohmann::json body = nlohmann::json::object();
        if (!p.body.empty()) {
          // A kick body that does not parse is passed on as {}, because the connection ends either
          // way.
          JsonParseResult parsed = parseJsonInput(asText(p.body));
          if (parsed.ok()) body = std::move(parsed.value);
        }
        // Must come before close(), which empties the event table.
        emit(kickEvent, body);
        close("kicked by the server");
        break;
      }
      case PomeloPackageType::HandshakeAck: throw PomeloError("a server does not send a handshake acknowledgement");
    }
  }

  void onHandshake(const Bytes& body) {
    // The state leaves Handshaking on success, so a second handshake reply is a protocol error.
    if (state != State::Handshaking) throw PomeloError("handshake reply outside the handshake");
    handshake = PomeloCodec::parseHandshake(body);
    if (handshake.code != 200) {
      fail(fmt::format("Handshake error! Please check your handshake config. (code {})", handshake.code));
      close("handshake refused");
      return;
    }
    if (handshake.heartbeatSeconds >= 1) {
      // The codec admits at most 86400 seconds, so the product is at most 86,400,000 and fits an
      // int.
      heartbeatInterval = std::chrono::milliseconds(handshake.heartbeatSeconds * 1000);
      scheduleHeartbeat();
      // Starts the first time-out. The touch() in the read handler ran before the interval was
      // known and did nothing.
      touch();
    }
    // The acknowledgement is queued but held until the callback returns, so a request made there
    // follows it in the same write.
    corked = true;
    send(PomeloPackageType::HandshakeAck, {});
    // Must precede the callback: a request() made inside it is dispatched inline on the strand,
    // and sendMessage() refuses any other state.
    state = State::Working;
    // Moved out before the call, because the callback may disconnect, and close() would otherwise
    // destroy the function while it runs.
    auto cb = std::move(handshakeCallback);
    handshakeCallback = nullptr;
    if (cb) cb(handshake.user);
    corked = false;
    // If the write of our own handshake is still unfinished, its handler sends the queue instead.
    if (!closed && !writing) writeNext();
  }

  void onData(const Bytes& body) {
    if (state != State::Working) throw PomeloError("data before the handshake finished");
    PomeloMessage m = PomeloCodec::decodeMessage(body);
    std::string route;
    if (m.type == PomeloMessageType::Response) {
      auto it = pending.find(m.id);
      if (it == pending.end()) {
        Log::warning("PomeloClient: response to unknown request id {} ignored", m.id);
        return;
      }
      route = it->second.route;
      // The callback is taken out and the entry erased before the call, so the callback may send
      // new requests or close the client, both of which change the map.
      ResponseCallback cb = std::move(it->second.callback);
      pending.erase(it);
      // A refused body raises "error" and the response callback is not called, although its entry
      // is already gone.
      if (auto json = bodyJson(m, route)) {
        if (cb) cb(*json);
      }
      return;
    }
    if (m.type != PomeloMessageType::Push) {
      throw PomeloError(fmt::format("a server does not send message type {}", static_cast<int>(m.type)));
    }
    // A compressed route arrives as a 16-bit code, which the handshake dictionary turns back into
    // a name. An unknown code loses only this push; the connection stays open.
    if (m.routeCompressed) {
      auto it = handshake.codeToRoute.find(m.routeCode);
      if (it == handshake.codeToRoute.end()) {
        fail(fmt::format("push with route code {} that the dictionary lacks", m.routeCode));
        return;
      }
      route = it->second;
    } else {
      route = m.route;
    }
    if (auto json = bodyJson(m, route)) emit(route, *json);
  }

  // JSON bodies only; a compressed or protobuf body is refused, not guessed at.
  std::optional<nlohmann::json> bodyJson(const PomeloMessage& m, const std::string& route) {
    if (m.gzipped) {
      fail(fmt::format("gzip-compressed body on route '{}' refused: only JSON bodies are supported", route));
      return std::nullopt;
    }
    // Holds routes named for either direction, so this check covers responses and pushes, and
    // sendMessage() uses the same set.
    if (handshake.protobufRoutes.count(route)) {
      fail(fmt::format("protobuf body on route '{}' refused: only JSON bodies are supported", route));
      return std::nullopt;
    }
    JsonParseResult json = parseJsonInput(asText(m.body));
    if (!json.ok()) {
      fail(fmt::format("body on route '{}' is refused ({} bytes): {}", route, m.body.size(), json.error));
      return std::nullopt;
    }
    return std::move(json.value);
  }

  void sendMessage(PomeloMessageType type, const std::string& route, const nlohmann::json& body,
                   ResponseCallback callback) {
    // After close() the earlier handlers have been cleared, so a late call is logged but no longer
    // reaches them.
    if (closed || state != State::Working) {
      fail(fmt::format("{} on route '{}' refused: the handshake has not finished or the connection is closed",
                       type == PomeloMessageType::Request ? "request" : "notify", route));
      return;
    }
    if (handshake.protobufRoutes.count(route)) {
      fail(fmt::format("route '{}' wants a protobuf body: only JSON bodies are supported", route));
      return;
    }
    PomeloMessage m;
    m.type = type;
    // A route in the dictionary goes out as its two-byte code; others are sent as text.
    if (auto it = handshake.routeToCode.find(route); it != handshake.routeToCode.end()) {
      m.routeCompressed = true;
      m.routeCode = it->second;
    } else {
      m.route = route;
    }
    m.body = PomeloCodec::jsonBytes(body);
    if (type == PomeloMessageType::Request) {
      // The id is used up even if encoding fails: if request 7 is refused, the next one is 8.
      m.id = nextId++;
      pending[m.id] = Pending{route, std::move(callback)};
    }
    Bytes encoded;
    try {
      encoded = PomeloCodec::encodeMessage(m);
    } catch (const PomeloError& e) {
      // Encoding refuses a route longer than 255 bytes, for example. The entry is removed because
      // no response will come to release the callback.
      if (type == PomeloMessageType::Request) pending.erase(m.id);
      fail(e.what());
      return;
    }
    send(PomeloPackageType::Data, encoded);
  }
};

PomeloClient::PomeloClient(std::string clientType) : impl_(std::make_shared<Impl>(std::move(clientType))) {}

PomeloClient::~PomeloClient() {
  auto impl = impl_;
  // Closed already (the usual case: the owner disconnects from the response callback).
  if (impl->closeDone) return;
  if (impl->strand.running_in_this_thread() || NetService::shared().onNetThread()) {
    // From a callback: the strand (or the only net thread) is busy with us, so waiting would never end.
    asio::dispatch(impl->strand, [impl] { impl->close("disconnected by the client"); });
    return;
  }
  // Wait for the close, so that no callback of this client runs once it is gone.
  std::promise<void> closed;
  auto done = closed.get_future();
  // Capturing the local promise by reference works because this function blocks until the promise
  // is set.
  asio::post(impl->strand, [impl, &closed] {
    impl->close("disconnected by the client");
    closed.set_value();
  });
  done.wait();
}

PomeloClient::State PomeloClient::state() const { return impl_->state; }

void PomeloClient::connect(const std::string& host, int port, std::chrono::milliseconds timeout, ConnectMode mode,
                           ConnectCallback callback) {
  // Runs before the flag is set, so a bad address that throws here does not use up the single
  // connect attempt.
  const auto to = TcpConnector::endpoint(host, port);
  // The atomic exchange lets just one of several simultaneous calls through. A failed connect
  // still counts, so trying again takes a new client.
  if (impl_->connectStarted.exchange(true)) throw std::logic_error("PomeloClient::connect: called twice");
  auto impl = impl_;
  if (mode == ConnectMode::Blocking) {
    std::error_code error;
    auto socket = TcpConnector::connectBlocking(impl->strand, to, timeout, error);
    // The socket joins the strand before the callback can start the protocol on it.
    asio::dispatch(impl->strand, [impl, s = std::move(socket)]() mutable { impl->connected(std::move(s)); });
    if (callback) callback(error);
    return;
  }
  TcpConnector::connectAsync(
      impl->strand, to, timeout,
      [impl, callback = std::move(callback)](std::unique_ptr<TcpConnector::Socket> socket, std::error_code error) {
        const bool wasClosed = impl->closed;
        // The socket is adopted before the callback, so that a start() made there finds it. If the
        // client was closed meanwhile, the callback is skipped.
        impl->connected(std::move(socket));
        if (!wasClosed && callback) callback(error);
      });
}

void PomeloClient::start(const nlohmann::json& user, HandshakeCallback callback) {
  auto impl = impl_;
  // The user object is copied into the lambda, since the dispatch may run after start() has
  // returned.
  asio::dispatch(impl->strand, [impl, user, callback = std::move(callback)]() mutable {
    if (impl->closed || !impl->socket) {
      impl->fail("start refused: not connected");
      return;
    }
    if (impl->state != State::Start) {
      impl->fail("start refused: the protocol has already started");
      return;
    }
    // Set before reading begins, because onHandshake() accepts a reply in this state only.
    impl->state = State::Handshaking;
    impl->handshakeCallback = std::move(callback);
    impl->readNext();
    impl->send(PomeloPackageType::Handshake, PomeloCodec::handshakeBody(impl->clientType, user));
  });
}

void PomeloClient::request(const std::string& route, const nlohmann::json& body, ResponseCallback callback) {
  auto impl = impl_;
  // Runs inline when called from a callback on the strand and is queued otherwise; route and body
  // are copied for the second case.
  asio::dispatch(impl->strand, [impl, route, body, callback = std::move(callback)]() mutable {
    impl->sendMessage(PomeloMessageType::Request, route, body, std::move(callback));
  });
}

void PomeloClient::notify(const std::string& route, const nlohmann::json& body) {
  auto impl = impl_;
  asio::dispatch(impl->strand,
                 [impl, route, body] { impl->sendMessage(PomeloMessageType::Notify, route, body, nullptr); });
}

// Takes the lock instead of going through the strand, so the handler is in place when on()
// returns. Register before start() so as not to miss early pushes.
void PomeloClient::on(const std::string& event, EventCallback callback) {
  std::lock_guard lock(impl_->eventMutex);
  impl_->events[event].push_back(std::move(callback));
}

void PomeloClient::disconnect() {
  auto impl = impl_;
  // Called from a callback on the strand, the close is finished on return; from another thread it
  // may still be pending.
  asio::dispatch(impl->strand, [impl] { impl->close("disconnected by the client"); });
}

}  // namespace engine
