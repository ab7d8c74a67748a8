/*
 * Runs game-server requests one at a time. Messages wait in a queue until a connector is known;
 * update() then sends the first, over a socket connection of its own or as an HTTP form post.
 * Socket callbacks run on background threads and leave their outcome in the shared Slot, which
 * update() adopts on the main thread, moving state_ to Answered or Failed. An answer is delivered
 * and frees the queue, while a failure is reported once and holds the queue until it is resent,
 * cleared or overtaken by a new gate query. Each send takes a new attempt number, which shuts out
 * late outcomes.
 */
#include "app/net/NSPomeloManager.h"

#include <random>
#include <utility>
#include <vector>

#include "app/net/LoginRecords.h"
#include "app/net/NSNetApplication.h"
#include "app/net/NSNetExceptions.h"
#include "app/net/PomeloAsyncClient.h"
#include "app/net/ReplyBounds.h"
#include "engine/core/Clock.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Des.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TcpConnector.h"
#include "framework/data/NSFrameworkRecords.h"

engine::Handle<NSPomeloManager> NSPomeloManager::current_;

// The payload cipher, free of the manager so that background callbacks can use it.
struct NSPomeloManager::Cipher {
  std::string keys;
  std::string iv;

  // A std::exception from the cipher becomes an empty optional, so buildEnvelope() can give up the
  // request instead of sending text that was not encrypted.
  std::optional<std::string> encrypt(const std::string& text, const std::string& key) const {
    try {
      return engine::Base64::encode(engine::Des::encryptCbc(text, key, iv));
    } catch (const std::exception& e) {
      engine::Log::error("NSPomeloManager::EncryptDES: {}", e.what());
      return std::nullopt;
    }
  }
  std::optional<std::string> decrypt(const std::string& text, const std::string& key) const {
    try {
      engine::Bytes plain = engine::Des::decryptCbc(engine::Base64::decode(text), key, iv);
      return std::string(plain.begin(), plain.end());
    } catch (const std::exception& e) {
      engine::Log::error("NSPomeloManager::DecryptDES: {}", e.what());
      return std::nullopt;
    }
  }
  // "msg" = key digit + Base64 cipher text, to the reply object. A text in it that is not valid
  // Unicode reads with U+FFFD in its place. `why` says what failed: the decryption or the JSON.
  std::optional<nlohmann::json> open(const std::string& msg, std::string* why = nullptr) const {
    const auto fail = [&](std::string text) -> std::optional<nlohmann::json> {
      if (why) *why = std::move(text);
      return std::nullopt;
    };
    if (msg.empty() || msg[0] < '0' || msg[0] > '9') return fail("does not decrypt: no key digit");
    // The digit picks the key and is not part of the cipher text: for "3QUJD" the key is keys +
    // "3", and "QUJD" is what gets decoded.
    auto plain = decrypt(msg.substr(1), keys + msg[0]);
    if (!plain) return fail("does not decrypt");
    engine::JsonLimits lenient;
    lenient.replaceBadText = true;
    engine::JsonParseResult j = engine::parseJsonInput(*plain, lenient);
    if (!j.ok()) return fail("is not JSON: " + j.error);
    if (!j.value.is_object()) return fail("is not a JSON object");
    return std::move(j.value);
  }
};

// Outcomes of the send in flight, written by the connection's background callbacks and taken
// over by the main thread's per-frame step. Each send has its own number; an outcome of an
// earlier send (a connection given up by a resend) is dropped.
struct NSPomeloManager::Slot {
  enum class Outcome { None, Failed, Answered, GateAnswered };
  std::mutex mutex;
  uint64_t attempt = 0;
  Outcome outcome = Outcome::None;
  bool taken = false;
  std::exception_ptr failure;
  nlohmann::json result;
  std::string host;
  int port = 0;

  // Must run before the connection is opened, or an early callback would find the slot still set
  // to the previous send and be ignored. host and port are left alone, as they are read only after
  // gate() has written them.
  void begin(uint64_t a) {
    std::lock_guard lock(mutex);
    attempt = a;
    outcome = Outcome::None;
    taken = false;
    failure = nullptr;
    result = nullptr;
  }
  // Call with the mutex held. The first outcome of the current send wins: once attempt 5 is
  // answered, a later fail(5, ...) changes nothing, and neither does a call numbered 4.
  bool open(uint64_t a) const { return a == attempt && outcome == Outcome::None; }
  void fail(uint64_t a, std::exception_ptr e) {
    std::lock_guard lock(mutex);
    if (!open(a)) return;
    outcome = Outcome::Failed;
    failure = std::move(e);
  }
  void answer(uint64_t a, nlohmann::json r) {
    std::lock_guard lock(mutex);
    if (!open(a)) return;
    outcome = Outcome::Answered;
    result = std::move(r);
  }
  void gate(uint64_t a, std::string h, int p) {
    std::lock_guard lock(mutex);
    if (!open(a)) return;
    outcome = Outcome::GateAnswered;
    host = std::move(h);
    port = p;
    result = {{"connect gate", true}};
  }
};

NSPomeloManager::NSPomeloManager() : slot_(std::make_shared<Slot>()) {
  std::random_device rd;
  keyDigits_.reseed((static_cast<uint64_t>(rd()) << 32) ^ rd());
  try {
    desKeys_ = engine::Settings::shared().text("payloadDesKeyPrefix");
    desIV_ = engine::Settings::shared().text("payloadDesIV");
  } catch (const std::exception& e) {
    // Without the settings every request fails (code 4000) instead of going out in the clear.
    engine::Log::error("NSPomeloManager: {}", e.what());
  }
  factory_ = [](const std::string& host, int port, PomeloHandshakeCallback handshake, float seconds, ConnectType type) {
    return PomeloAsyncClient::open(host, port, std::move(handshake), seconds, type);
  };
}

NSPomeloManager::~NSPomeloManager() = default;

// Tries the cached handle, then the component on the scene object of that name, and only then adds
// a new one, so an empty handle alone does not lead to a second manager. A newly created object is
// marked to outlive scene loads.
NSPomeloManager* NSPomeloManager::current() {
  if (NSPomeloManager* m = current_.get()) return m;
  engine::SceneObject* obj = engine::SceneObject::find("_NSPomeloManager");
  if (!obj) {
    obj = engine::SceneObject::create("_NSPomeloManager");
    obj->markSurvivesLoad();
  }
  NSPomeloManager* m = obj->getComponent<NSPomeloManager>();
  if (!m) m = obj->addComponent<NSPomeloManager>();
  current_ = m;
  return m;
}

void NSPomeloManager::onDestroy() {
  dropConnection();
  if (current_.get() == this) current_.reset();
}

void NSPomeloManager::setCipherSettings(std::string desKeys, std::string desIV) {
  desKeys_ = std::move(desKeys);
  desIV_ = std::move(desIV);
}

// Nothing is sent here; update() takes the message once the state is Idle and a connector is
// known. The queue has no lock, so call this on the main thread.
void NSPomeloManager::Enqueue(NSPomeloMessage message) { messageQueue_.push_back(std::move(message)); }

// ---- cipher ---------------------------------------------------------------------------------

std::optional<std::string> NSPomeloManager::encrypt(const std::string& text, const std::string& key) const {
  return Cipher{desKeys_, desIV_}.encrypt(text, key);
}

std::optional<std::string> NSPomeloManager::decrypt(const std::string& text, const std::string& key) const {
  return Cipher{desKeys_, desIV_}.decrypt(text, key);
}

std::string NSPomeloManager::EncryptDES(const std::string& text, const std::string& key) const {
  return encrypt(text, key).value_or(text);
}

std::string NSPomeloManager::DecryptDES(const std::string& text, const std::string& key) const {
  return decrypt(text, key).value_or(text);
}

std::optional<nlohmann::json> NSPomeloManager::DecryptDES(const std::string& msg) const {
  return Cipher{desKeys_, desIV_}.open(msg);
}

std::string NSPomeloManager::loginToken(bool& present) const {
  auto user = NSNetApplication::current().netLoginUser();
  present = static_cast<bool>(user);
  return user ? user->tk : std::string();
}

// With digit 7 the body is encrypted under desKeys_ + "7", and "m" is "7" followed by the Base64
// cipher text, the layout Cipher::open() reads back. digit must be 0 to 9, as it becomes a single
// character. An empty result means the body could not be written or encrypted, and the caller has
// to fail the request.
std::optional<nlohmann::json> NSPomeloManager::buildEnvelope(const nlohmann::json& body, int digit) const {
  const std::string d(1, static_cast<char>('0' + digit));
  std::string text;
  try {
    text = body.dump();
  } catch (const nlohmann::json::exception& e) {
    // Text that is not valid UTF-8 cannot be written as JSON; the message names the byte, not the text.
    engine::Log::error("NSPomeloManager::buildEnvelope: {}", e.what());
    return std::nullopt;
  }
  auto cipherText = encrypt(text, desKeys_ + d);
  if (!cipherText) return std::nullopt;
  nlohmann::json envelope = nlohmann::json::object();
  bool hasUser = false;
  const std::string tk = loginToken(hasUser);
  // Without a login record "tk" is left out; with a record whose token is still empty it is sent
  // as null.
  if (hasUser) envelope["tk"] = tk.empty() ? nlohmann::json(nullptr) : nlohmann::json(tk);
  envelope["m"] = d + *cipherText;
  return envelope;
}

// Turns a failure into the code callers see as "errorCode". Rethrowing is how the type held by an
// exception_ptr is learned. The result is never 0: a server failure with code 500 gives 500, while
// a null failure or a type not listed gives 4000.
int NSPomeloManager::errorCodeOf(const std::exception_ptr& failure) {
  if (!failure) return 4000;
  try {
    std::rethrow_exception(failure);
  } catch (const NSTimeoutException&) {
    return 475;
  } catch (const NSSocketException&) {
    return 476;
  } catch (const NSPomeloServerException& e) {
    // A server failure without a code must not answer the caller with 0, which reads as success.
    return e.Code != 0 ? e.Code : 4000;
  } catch (...) {
    return 4000;
  }
}

// ---- per-frame step -----------------------------------------------------------------------

void NSPomeloManager::takeOutcome() {
  std::lock_guard lock(slot_->mutex);
  // An outcome is adopted once, and only for the send that attempt_ names; after a resend the old
  // number no longer matches.
  if (slot_->attempt != attempt_ || slot_->taken || slot_->outcome == Slot::Outcome::None) return;
  if (state_ != State::Querying && state_ != State::Sending) return;
  slot_->taken = true;
  switch (slot_->outcome) {
    case Slot::Outcome::Failed: fail(slot_->failure); break;
    case Slot::Outcome::GateAnswered:
      connectorConfig_ = NSPomeloConfig(slot_->host, slot_->port);
      isConnectGateOK_ = true;
      [[fallthrough]];
    case Slot::Outcome::Answered:
      if (currentMessage_) currentMessage_->result = std::move(slot_->result);
      state_ = State::Answered;
      break;
    case Slot::Outcome::None: break;
  }
}

// takeOutcome() comes first so that an outcome is acted on in the same call that finds it. A
// delivery and the next send fall in separate calls: deliver() sets Idle, and a later update()
// reaches sendNext().
void NSPomeloManager::update() {
  takeOutcome();
  switch (state_) {
    case State::Failed: reportFailure(); return;
    case State::Answered:
      if (connectorConfig_) deliver();
      return;
    case State::Idle:
      if (connectorConfig_ && !messageQueue_.empty()) sendNext();
      return;
    case State::Querying:
    case State::Sending:
    // Nothing moves on by itself after a reported failure: ResendMessage(), ConnectGate() or one
    // of the clearing methods has to change the state.
    case State::Reported: return;
  }
}

// Ends the current message, which must exist. It is moved out and the state set to Idle before the
// callbacks run, so an action may enqueue, clear or connect without disturbing the message being
// delivered.
void NSPomeloManager::deliver() {
  dropConnection();
  NSPomeloMessage done = std::move(*currentMessage_);
  // Moving the content out leaves the optional engaged, so it has to be reset explicitly.
  currentMessage_.reset();
  state_ = State::Idle;
  if (done.action) done.action(done.result ? *done.result : nlohmann::json());
  if (OnResponsed) OnResponsed(done);
}

void NSPomeloManager::sendNext() {
  currentMessage_ = std::move(messageQueue_.front());
  messageQueue_.pop_front();
  sendCurrent();
}

void NSPomeloManager::dropConnection() {
  if (!pomeloClient_) return;
  auto connection = std::move(pomeloClient_);
  pomeloClient_.reset();
  connection->disconnect();
}

void NSPomeloManager::fail(std::exception_ptr failure) {
  state_ = State::Failed;
  currentException_ = std::move(failure);
}

// Reports a failure once: the state becomes Reported, which update() passes over. The message
// stays in currentMessage_, because ResendMessage() sends it again and
// ClearErrorAndResponseMessage() answers it. The state is set before OnError runs, so a handler
// that resends or clears does not have its new state overwritten.
void NSPomeloManager::reportFailure() {
  state_ = State::Reported;
  dropConnection();
  const std::string route = currentMessage_ ? currentMessage_->route : std::string();
  engine::Log::warning("NSPomeloManager: {} failed with code {}: {}", route, errorCodeOf(currentException_),
                       describeFailure(currentException_));
  if (OnError) OnError(currentMessage_ ? &*currentMessage_ : nullptr, currentException_);
}

// ---- the reply decoder --------------------------------------------------------------------

// Every connector reply, over a socket or HTTP, is read here: the envelope {"code", "msg"}, its
// code, and the decrypted reply object. Failures carry no reply or body text.
NSPomeloManager::Decoded NSPomeloManager::decodeReply(const nlohmann::json& reply, const std::string& route,
                                                      const Cipher& cipher) {
  const auto code = reply.is_object() ? reply.find("code") : reply.end();
  const std::optional<int> exactCode = code == reply.end() ? std::nullopt : engine::jsonInteger<int>(*code);
  if (!exactCode)
    return {std::nullopt, std::make_exception_ptr(std::runtime_error(
                              "NSPomeloManager::OnConnectorRequested: the reply of " + route + " is not an envelope"))};
  const int c = *exactCode;
  // A code other than 200 becomes a server failure that carries it: 500 reaches the caller as 500,
  // while 0 is turned into 4000 by errorCodeOf().
  if (c != 200)
    return {
        std::nullopt,
        std::make_exception_ptr(NSPomeloServerException(
            "NSPomeloManager::OnConnectorRequested: jo:{code:" + std::to_string(c) + "} currentMessage_:" + route, c))};
  const auto msg = reply.find("msg");
  std::optional<nlohmann::json> result;
  std::string why = "has no \"msg\" text";
  if (msg != reply.end() && msg->is_string()) result = cipher.open(msg->get<std::string>(), &why);
  // Waiting for the busy time-out would only delay the same outcome.
  if (!result)
    return {std::nullopt, std::make_exception_ptr(std::runtime_error(
                              "NSPomeloManager::OnConnectorRequested: the reply of " + route + " " + why))};
  if (const auto why = ReplyBounds::refusal(*result))
    return {std::nullopt,
            std::make_exception_ptr(std::runtime_error("NSPomeloManager::OnConnectorRequested: the reply of " + route +
                                                       " is refused: " + *why))};
  return {std::move(result), nullptr};
}

// ---- sending ------------------------------------------------------------------------------

void NSPomeloManager::sendCurrent() {
  // Also serves resends: the message stays in currentMessage_, and each pass clears the old result
  // and failure, picks a key digit anew and takes a new attempt number.
  if (!currentMessage_ || !connectorConfig_) return;
  currentMessage_->result.reset();
  currentException_ = nullptr;
  state_ = State::Sending;
  if (myConnectType_ == ConnectType::Http) {
    if (OnRequested) OnRequested(*currentMessage_);
    sendHttp();
    return;
  }
  dropConnection();
  slot_->begin(++attempt_);
  auto envelope = buildEnvelope(currentMessage_->message.value_or(nlohmann::json::object()), keyDigits_.range(0, 10));
  if (!envelope) {
    if (OnRequested) OnRequested(*currentMessage_);
    fail(std::make_exception_ptr(
        std::runtime_error("NSPomeloManager: the request " + currentMessage_->route + " could not be built")));
    return;
  }
  // The callbacks run on background threads and may outlast both this send and the manager. They
  // therefore hold copies and a share of the slot, not `this` or members that the main thread may
  // change.
  auto slot = slot_;
  const uint64_t attempt = attempt_;
  const std::string route = currentMessage_->route;
  const Cipher cipher{desKeys_, desIV_};
  auto onConnected = [slot, attempt, route, cipher, envelope = std::move(*envelope)](
                         NSPomeloConnection& connection, const nlohmann::json&, const ExceptionJsonObject* failure) {
    if (failure) {
      slot->fail(attempt, failure->Exception);
      return;
    }
    connection.request(route, envelope,
                       [slot, attempt, route, cipher](const nlohmann::json& reply, const ExceptionJsonObject* f) {
                         if (f) {
                           slot->fail(attempt, f->Exception);
                           return;
                         }
                         Decoded d = decodeReply(reply, route, cipher);
                         if (d.failure)
                           slot->fail(attempt, std::move(d.failure));
                         else
                           slot->answer(attempt, std::move(*d.result));
                       });
  };
  pomeloClient_ =
      factory_(connectorConfig_->host, connectorConfig_->port, std::move(onConnected), timeOutSeconds, myConnectType_);
  if (OnRequested && currentMessage_) OnRequested(*currentMessage_);
}

void NSPomeloManager::sendHttp() {
  // The HTTP path writes no outcome to the slot. Taking a new number here shuts out earlier socket
  // callbacks and lets an older httpTask() notice that it has been replaced.
  slot_->begin(++attempt_);
  auto envelope = buildEnvelope(currentMessage_->message.value_or(nlohmann::json::object()), keyDigits_.range(0, 10));
  if (!envelope) {
    fail(std::make_exception_ptr(
        std::runtime_error("NSPomeloManager: the request " + currentMessage_->route + " could not be built")));
    return;
  }
  startTask(httpTask(attempt_, currentMessage_->route, std::move(*envelope)));
}

engine::Task NSPomeloManager::httpTask(uint64_t attempt, std::string route, nlohmann::json envelope) {
  const std::string url =
      "http://" + connectorConfig_->host + httpPath + "?t=" + std::to_string(engine::Clock::nowTicks());
  engine::Log::info("requestHttpServer scurl:{}", url);
  co_await engine::waitSeconds(0.1f);
  // The number may have changed during the wait. A replaced task stops before it posts, so a
  // request resent within the 0.1 seconds goes out once.
  if (attempt != attempt_) co_return;
  auto request = engine::HttpClient::shared().postForm(url, {{"route", route}, {"data", envelope.dump()}});
  // The predicate is named before the wait, as waitUntil asks of closures, and holds a plain
  // pointer: `request` keeps the transfer alive.
  const engine::HttpRequest* transfer = request.get();
  std::function<bool()> finished = [transfer] { return transfer->done(); };
  co_await engine::waitUntil(finished);
  // Checked again after the transfer, as a resend or ClearAllMessage() may have happened
  // meanwhile; currentMessage_ could then be another message or none.
  if (attempt != attempt_ || state_ != State::Sending || !currentMessage_) co_return;
  if (!request->ok()) {
    // Left to the busy time-out, which offers the player a retry.
    engine::Log::warning("requestHttpServer: {} failed: {}", route, request->error());
    co_return;
  }
  engine::Log::info("requestHttpServer: {} answered, status {}, {} bytes", route, request->status(),
                    request->body().size());
  Decoded d = decodeReply(engine::parseJsonInput(request->body()).value, route, Cipher{desKeys_, desIV_});
  if (!d.failure) {
    currentMessage_->result = std::move(*d.result);
    state_ = State::Answered;
    co_return;
  }
  // No connection object exists in this mode: the failure is raised at once.
  fail(std::move(d.failure));
  reportFailure();
}

// ---- gate -------------------------------------------------------------------------------

void NSPomeloManager::ConnectGate(const std::string& host, int port) {
  // In HTTP mode no gate is asked: the given host is the connector itself. gateConfig_ is not set,
  // so reConnectGate() has nothing to repeat unless a gate was queried before.
  if (myConnectType_ == ConnectType::Http) {
    connectorConfig_ = NSPomeloConfig(host, port);
    isConnectGateOK_ = true;
    return;
  }
  // The gate query runs on its own placeholder. A request that was current goes back to the head
  // of the queue and is sent once the gate has answered; one that had failed ends with its code,
  // and one whose reply has arrived gets that reply (it is not sent twice).
  takeOutcome();
  // The takeOutcome() call has picked up an outcome that came in since the last frame; without it
  // an answered request would look unfinished and be queued again. A placeholder from an earlier
  // gate query is simply replaced.
  if (currentMessage_ && currentMessage_->route != gatePlaceholderRoute) {
    if (state_ == State::Answered) {
      deliver();
    } else if (isError()) {
      answerWithError(errorCodeOf(currentException_));
    } else {
      currentMessage_->result.reset();
      messageQueue_.push_front(std::move(*currentMessage_));
      currentMessage_.reset();
    }
  }
  queryGate(host, port);
}

// connectorConfig_ keeps the address from an earlier gate during the query, which is why the
// recovery methods also test for the placeholder. The Querying state holds back the queue until
// the new address has come.
void NSPomeloManager::queryGate(const std::string& host, int port) {
  isConnectGateOK_ = false;
  currentException_ = nullptr;
  currentMessage_ = NSPomeloMessage(gatePlaceholderRoute, std::nullopt, {});
  gateConfig_ = NSPomeloConfig(host, port);
  state_ = State::Querying;
  dropConnection();
  slot_->begin(++attempt_);
  auto slot = slot_;
  const uint64_t attempt = attempt_;
  const std::string uid = NSNetApplication::current().netDeviceIdentifier();
  auto onConnected = [slot, attempt, uid](NSPomeloConnection& connection, const nlohmann::json&,
                                          const ExceptionJsonObject* failure) {
    if (failure) {
      engine::Log::warning("OnGateConnected Err:{}", describeFailure(failure->Exception));
      slot->fail(attempt, failure->Exception);
      return;
    }
    connection.request(
        gateRoute, {{"uid", uid}}, [slot, attempt](const nlohmann::json& reply, const ExceptionJsonObject* f) {
          if (f) {
            engine::Log::warning("OnGateRequest Err:{}", describeFailure(f->Exception));
            slot->fail(attempt, f->Exception);
            return;
          }
          if (reply.is_object() && reply.value("code", 0) == 200 && reply.contains("host") &&
              reply["host"].is_string() && reply.contains("port") &&
              engine::jsonInteger<std::uint16_t>(reply["port"])) {
            const std::string host = reply["host"].get<std::string>();
            if (!engine::TcpConnector::isAddressLiteral(host)) {
              // A name is never resolved: the connector could not be reached, however often asked.
              engine::Log::error("OnGateRequest Err: the gate names the host '{}', not an IP address", host);
              slot->fail(attempt, std::make_exception_ptr(NSPomeloServerException(
                                      "the gate names a host that is not an IP address: " + host,
                                      NSStatusCode::ClintServerListError)));
              return;
            }
            slot->gate(attempt, host, *engine::jsonInteger<std::uint16_t>(reply["port"]));
            return;
          }
          slot->fail(attempt, std::make_exception_ptr(NSPomeloServerException("connecting gate has some error")));
        });
  };
  pomeloClient_ = factory_(host, port, std::move(onConnected), timeOutSeconds, myConnectType_);
  if (OnRequested) OnRequested(*currentMessage_);
}

void NSPomeloManager::reConnectGate() {
  if (gateConfig_.host.empty()) return;
  ConnectGate(gateConfig_.host, gateConfig_.port);
}

// ---- recovery ------------------------------------------------------------------------------

namespace {
bool isGatePlaceholder(const std::optional<NSPomeloMessage>& m) {
  return m && m->route == NSPomeloManager::gatePlaceholderRoute;
}
}  // namespace

// Has an effect only after a failure. The same message is sent again with its own callbacks; if
// the failed one was the gate placeholder, or no connector is known, the gate is asked instead.
void NSPomeloManager::ResendMessage() {
  if (!isError()) return;
  // A failed gate query is asked again, also when an earlier gate query's connector is known.
  if (!connectorConfig_ || isGatePlaceholder(currentMessage_)) {
    if (!gateConfig_.host.empty()) queryGate(gateConfig_.host, gateConfig_.port);
    return;
  }
  sendCurrent();
}

// For a request still waiting for its outcome, not one that has failed. Sending again raises
// attempt_, so a late reply to the first send is dropped and the action runs once.
void NSPomeloManager::TimeOutResendMessage() {
  if (!busy()) return;
  // The gate placeholder has no callback: without this the queue would stay blocked.
  if (!connectorConfig_ || isGatePlaceholder(currentMessage_)) {
    if (!gateConfig_.host.empty()) queryGate(gateConfig_.host, gateConfig_.port);
    return;
  }
  if (currentMessage_ && currentMessage_->action) sendCurrent();
}

// After a connection time-out, for example, the action receives {"errorCode": 475} and the queue
// can move on.
void NSPomeloManager::ClearErrorAndResponseMessage() {
  if (!isError()) return;
  answerWithError(errorCodeOf(currentException_));
}

// Ends the current message with a code instead of a reply. As in deliver(), the state is settled
// before the callbacks run. The new attempt number keeps a reply still on its way from being taken
// for an answer to the next message.
void NSPomeloManager::answerWithError(int code) {
  state_ = State::Idle;
  dropConnection();
  currentException_ = nullptr;
  slot_->begin(++attempt_);
  std::optional<NSPomeloMessage> done = std::move(currentMessage_);
  currentMessage_.reset();
  if (!done) return;
  if (done->action) {
    done->result = nlohmann::json{{"errorCode", code}};
    done->action(*done->result);
  }
  if (OnResponsed) OnResponsed(*done);
}

void NSPomeloManager::ClearAllMessage() {
  // Every dropped request still ends, with an error, so that no task waits on it for good: the
  // one in flight with its failure's code, the queued ones (never sent) with 4000.
  std::vector<std::pair<NSPomeloMessage, int>> dropped;
  // Everything is moved into `dropped` before a callback runs, so requests enqueued by a callback
  // survive the clearing. With a current message that failed with 476 and two queued ones, the
  // codes are 476, 4000 and 4000.
  if (currentMessage_)
    dropped.emplace_back(std::move(*currentMessage_), errorCodeOf(isError() ? currentException_ : nullptr));
  for (auto& m : messageQueue_) dropped.emplace_back(std::move(m), errorCodeOf(nullptr));
  state_ = State::Idle;
  currentException_ = nullptr;
  currentMessage_.reset();
  messageQueue_.clear();
  // The number is raised before the connection closes, so a failure caused by the closing belongs
  // to an old send and is ignored.
  slot_->begin(++attempt_);
  dropConnection();
  // Only the message's `dropped` callback is run: neither its action nor OnResponsed is told of a
  // cleared message.
  for (auto& [message, code] : dropped)
    if (message.dropped) message.dropped(code);
}

std::string NSPomeloManager::describeFailure(const std::exception_ptr& e) {
  if (!e) return "unknown failure";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return x.what();
  } catch (...) {
    return "unknown failure";
  }
}
