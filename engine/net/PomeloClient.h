#pragma once
// A client of the published Pomelo protocol over one TCP connection: timed
// connect, handshake and its acknowledgement, heartbeat, requests matched to
// their responses by id, notifies, pushes and kicks, with JSON bodies.
//
// Threads: every callback (connect, handshake, response, events) runs on the
// net thread (NetService), except the connect callback of a blocking connect,
// which runs on the calling thread. All protocol state is owned by one strand
// of the net thread; the public calls may come from any thread and are handed
// to that strand, so nothing is shared unguarded. A callback that must reach
// the main thread should post to MainThreadQueue or store into an atomic.
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace engine {

enum class ConnectMode {
  Async,     // connect on the net thread; the callback runs there
  Blocking,  // connect on the calling thread, which also runs the callback
};

class PomeloClient {
 public:
  // Protocol states, in their wire-protocol numbering.
  enum class State { Start = 1, Handshaking = 2, Working = 3, Closed = 4 };

  // Empty error on success; asio's timed_out when the time-out passed first.
  using ConnectCallback = std::function<void(std::error_code error)>;
  // The "user" object of the server's handshake reply ({} when it has none).
  using HandshakeCallback = std::function<void(const nlohmann::json& user)>;
  using ResponseCallback = std::function<void(const nlohmann::json& body)>;
  using EventCallback = std::function<void(const nlohmann::json& data)>;

  // Events raised besides the callbacks:
  //   "disconnect" {"reason": text}  once, when the connection ends for any reason
  //   "kick"       the kick body ({} when it has none), before "disconnect"
  //   "error"      {"message": text} for protocol errors and refused bodies
  //   any route    the body of a push on that route
  static constexpr const char* disconnectEvent = "disconnect";
  static constexpr const char* kickEvent = "kick";
  static constexpr const char* errorEvent = "error";
  static constexpr const char* defaultClientType = "cpp-socket";

  explicit PomeloClient(std::string clientType = defaultClientType);
  // Disconnects and waits until that is done, so no callback of this client
  // runs afterwards (destroyed from inside one of its own callbacks, it cannot
  // wait: the close then follows right after that callback).
  virtual ~PomeloClient();
  PomeloClient(const PomeloClient&) = delete;
  PomeloClient& operator=(const PomeloClient&) = delete;

  // Connects to an IPv4 address literal; throws std::invalid_argument for a
  // host name or a bad port, and std::logic_error when called twice.
  void connect(const std::string& host, int port, std::chrono::milliseconds timeout, ConnectMode mode,
               ConnectCallback callback);
  // Begins receiving and sends the handshake; `callback` runs when the server
  // accepted it (code 200), after the acknowledgement went out. A refused
  // handshake raises "error" and closes; the callback is not called.
  void start(const nlohmann::json& user, HandshakeCallback callback);

  // One request with the next id (from 1); the callback gets the response body.
  // Refused (an "error" event, no callback) before the handshake has finished.
  void request(const std::string& route, const nlohmann::json& body, ResponseCallback callback);
  void notify(const std::string& route, const nlohmann::json& body);

  // Adds a handler for an event or push route. Handlers stay until the client closes.
  void on(const std::string& event, EventCallback callback);

  // Stops the heartbeat, shuts down and closes the socket and raises
  // "disconnect" once. Safe at any time, also after a failed connect.
  void disconnect();

  State state() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine
