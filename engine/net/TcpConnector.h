#pragma once
// Opens a TCP connection to an IPv4 address literal, bounded by a time-out,
// either asynchronously (the callback runs on the net thread) or blocking on
// the calling thread. Host names are refused, never resolved.
#include <asio/ip/tcp.hpp>
#include <asio/strand.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace engine {

class TcpConnector {
 public:
  using Socket = asio::ip::tcp::socket;
  using Executor = asio::strand<asio::io_context::executor_type>;
  // Exactly once: a connected socket and no error, or no socket and the error
  // (asio::error::timed_out when the time-out passed first).
  using Callback = std::function<void(std::unique_ptr<Socket> socket, std::error_code error)>;

  // True when `host` is an IPv4 address literal, the only kind of host a connect takes.
  static bool isAddressLiteral(const std::string& host);
  // Throws std::invalid_argument when host is not an IPv4 address literal or the port is out of range.
  static asio::ip::tcp::endpoint endpoint(const std::string& host, int port);

  // The socket and its handlers live on `executor`, so a protocol built on
  // the socket keeps one order of events with the connect.
  static void connectAsync(const Executor& executor, const asio::ip::tcp::endpoint& to,
                           std::chrono::milliseconds timeout, Callback callback);
  static std::unique_ptr<Socket> connectBlocking(const Executor& executor, const asio::ip::tcp::endpoint& to,
                                                 std::chrono::milliseconds timeout, std::error_code& error);
};

}  // namespace engine
