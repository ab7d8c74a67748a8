#pragma once
// The single client of the game server. Request records put one message each
// into its queue; it sends them strictly one after another, each on a fresh
// connection to the connector that the gate named, with the body encrypted in
// the envelope {"tk", "m"}, decrypts the reply and hands it to the message's
// callback on the main thread in the next frame. It lives on the persistent
// scene object "_NSPomeloManager".
//
// Threads: connection outcomes arrive on background threads and are only
// stored in a guarded slot, tagged with the send they belong to; the per-frame
// step takes them over on the main thread. Everything else runs on the main thread.
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/net/NSPomeloConfig.h"
#include "app/net/NSPomeloConnection.h"
#include "app/net/NSPomeloMessage.h"
#include "app/net/ServerEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"

class NSPomeloManager : public engine::Component {
 public:
  // Opens one connection; the default makes a PomeloAsyncClient. Tests script their own.
  using ConnectionFactory = std::function<std::shared_ptr<NSPomeloConnection>(
      const std::string& host, int port, PomeloHandshakeCallback handshake, float timeOutSeconds, ConnectType type)>;
  using MessageEvent = std::function<void(const NSPomeloMessage&)>;
  using ErrorEvent = std::function<void(const NSPomeloMessage*, std::exception_ptr)>;

  static constexpr float timeOutSeconds = 10.0f;
  static constexpr const char* gateRoute = "gate.gateHandler.queryEntry";
  static constexpr const char* gatePlaceholderRoute = "THIS IS NOT ROUTE BUT FOR GATE ONLY";
  static constexpr const char* httpPath = "/iosCheckHandler8200";

  NSPomeloManager();
  ~NSPomeloManager() override;

  // The instance; finds or creates the persistent object "_NSPomeloManager". Needs a running engine.
  static NSPomeloManager* current();

  MessageEvent OnRequested;
  MessageEvent OnResponsed;
  MessageEvent OnResponsedTimeOut;  // declared for listeners; never raised
  ErrorEvent OnError;

  // Where the client stands. Exactly one request (or gate query) is current outside Idle.
  enum class State {
    Idle,      // nothing current; the next queued request goes out once a connector is known
    Querying,  // the gate query (on its placeholder) waits for the gate
    Sending,   // the current request waits for its reply
    Answered,  // a reply has arrived; the next per-frame step delivers it
    Failed,    // the current request failed; the next per-frame step raises OnError
    Reported,  // OnError was raised; the client waits for a resend, an answer or a clear
  };
  State state() const { return state_; }
  bool busy() const { return state_ != State::Idle; }
  bool isError() const { return state_ == State::Failed || state_ == State::Reported; }
  bool isConnectGateOK() const { return isConnectGateOK_; }
  ConnectType myConnectType() const { return myConnectType_; }
  const std::optional<NSPomeloMessage>& currentMessage() const { return currentMessage_; }
  std::exception_ptr currentException() const { return currentException_; }
  const NSPomeloConfig& gateConfig() const { return gateConfig_; }
  const std::optional<NSPomeloConfig>& connectorConfig() const { return connectorConfig_; }
  size_t queuedCount() const { return messageQueue_.size(); }
  bool hasConnection() const { return static_cast<bool>(pomeloClient_); }

  void Enqueue(NSPomeloMessage message);
  void setUseConnectType(ConnectType type) { myConnectType_ = type; }
  void ConnectGate(const std::string& host, int port);
  void reConnectGate();
  void ResendMessage();
  void TimeOutResendMessage();
  void ClearErrorAndResponseMessage();
  // Drops the request in flight and every queued one; each ends through its `dropped` callback.
  void ClearAllMessage();

  // The payload cipher. On failure each logs and returns its input unchanged.
  std::string EncryptDES(const std::string& text, const std::string& key) const;
  std::string DecryptDES(const std::string& text, const std::string& key) const;
  // A "msg" text (key digit + Base64) to its JSON object; none when it does not decrypt or parse.
  std::optional<nlohmann::json> DecryptDES(const std::string& msg) const;
  // The request envelope {"tk", "m"} with key digit `digit`; none when the body cannot be encrypted.
  std::optional<nlohmann::json> buildEnvelope(const nlohmann::json& body, int digit) const;

  // The failure code of a request failure: 475 connect failed or timed out, 476 connection
  // lost, the server's code, 4000 anything else (also a server failure without a code).
  static int errorCodeOf(const std::exception_ptr& failure);
  // The failure's message for a log line (no request or reply content is in it).
  static std::string describeFailure(const std::exception_ptr& failure);

  void setConnectionFactory(ConnectionFactory factory) { factory_ = std::move(factory); }
  // The cipher settings; read from the deployment settings when the manager is made.
  void setCipherSettings(std::string desKeys, std::string desIV);
  void seedKeyDigits(uint64_t seed) { keyDigits_.reseed(seed); }

 protected:
  void update() override;
  void onDestroy() override;

 private:
  struct Slot;
  struct Cipher;
  // A decoded connector reply: the reply object, or the failure it stands for.
  struct Decoded {
    std::optional<nlohmann::json> result;
    std::exception_ptr failure;
  };
  static Decoded decodeReply(const nlohmann::json& reply, const std::string& route, const Cipher& cipher);

  void takeOutcome();
  void deliver();
  void sendNext();
  void sendCurrent();
  void sendHttp();
  engine::Task httpTask(uint64_t attempt, std::string route, nlohmann::json envelope);
  void queryGate(const std::string& host, int port);
  // The one failure path: every failure of the current request enters here (Failed), and is
  // raised once by reportFailure (Reported).
  void fail(std::exception_ptr failure);
  void reportFailure();
  // Ends the current request with {"errorCode": code} and raises OnResponsed.
  void answerWithError(int code);
  void dropConnection();
  std::string loginToken(bool& present) const;
  std::optional<std::string> encrypt(const std::string& text, const std::string& key) const;
  std::optional<std::string> decrypt(const std::string& text, const std::string& key) const;

  static engine::Handle<NSPomeloManager> current_;

  std::deque<NSPomeloMessage> messageQueue_;
  std::optional<NSPomeloMessage> currentMessage_;
  std::exception_ptr currentException_;
  NSPomeloConfig gateConfig_;
  std::optional<NSPomeloConfig> connectorConfig_;
  std::shared_ptr<NSPomeloConnection> pomeloClient_;
  State state_ = State::Idle;
  bool isConnectGateOK_ = false;
  ConnectType myConnectType_ = ConnectType::ASync;
  std::string desIV_;
  std::string desKeys_;
  engine::Random keyDigits_;
  ConnectionFactory factory_;
  std::shared_ptr<Slot> slot_;
  uint64_t attempt_ = 0;
};
