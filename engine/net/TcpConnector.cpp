#include "engine/net/TcpConnector.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

#include <mutex>
#include <stdexcept>

namespace engine {

bool TcpConnector::isAddressLiteral(const std::string& host) {
  std::error_code ec;
  asio::ip::make_address_v4(host, ec);
  return !ec;
}

asio::ip::tcp::endpoint TcpConnector::endpoint(const std::string& host, int port) {
  if (port <= 0 || port > 65535) {
    throw std::invalid_argument(fmt::format("TcpConnector::endpoint: port {} is out of range", port));
  }
  std::error_code ec;
  const auto address = asio::ip::make_address_v4(host, ec);
  if (ec) {
    throw std::invalid_argument(
        fmt::format("TcpConnector::endpoint: host '{}' is not an IPv4 address literal (names are not resolved)", host));
  }
  return {address, static_cast<unsigned short>(port)};
}

namespace {

// Shared by the connect completion and the timer; whichever comes first
// finishes the attempt, the other finds `finished` set. The connect is started
// on the calling thread (sparing a hand-over to the net thread before the
// first packet leaves), as the last thing that thread does with the attempt:
// on loopback the completion is ready at once, and a net thread woken for it
// must not find the attempt still locked and sleep a second time.
struct Attempt {
  Attempt(const TcpConnector::Executor& ex) : socket(std::make_unique<TcpConnector::Socket>(ex)), timer(ex) {}
  std::mutex mutex;
  std::unique_ptr<TcpConnector::Socket> socket;
  asio::steady_timer timer;
  TcpConnector::Callback callback;
  bool finished = false;
};

}  // namespace

void TcpConnector::connectAsync(const Executor& executor, const asio::ip::tcp::endpoint& to,
                                std::chrono::milliseconds timeout, Callback callback) {
  auto attempt = std::make_shared<Attempt>(executor);
  attempt->callback = std::move(callback);
  std::error_code ec;
  attempt->socket->open(to.protocol(), ec);
  if (ec) {
    attempt->finished = true;
    asio::post(executor, [cb = std::move(attempt->callback), ec] { cb(nullptr, ec); });
    return;
  }
  attempt->timer.expires_after(timeout);
  attempt->timer.async_wait([attempt](const std::error_code& waitError) {
    Callback cb;
    {
      std::lock_guard lock(attempt->mutex);
      if (attempt->finished || waitError == asio::error::operation_aborted) return;
      attempt->finished = true;
      std::error_code ignored;
      attempt->socket->close(ignored);
      cb = std::move(attempt->callback);
    }
    cb(nullptr, asio::error::timed_out);
  });
  // The completion may run on the net thread before this call returns: nothing of the attempt is touched here after it.
  Socket& socket = *attempt->socket;
  socket.async_connect(to, [attempt](const std::error_code& connectError) {
    Callback cb;
    std::unique_ptr<Socket> connected;
    {
      std::lock_guard lock(attempt->mutex);
      if (attempt->finished) return;
      attempt->finished = true;
      attempt->timer.cancel();
      cb = std::move(attempt->callback);
      if (connectError) {
        std::error_code ignored;
        attempt->socket->close(ignored);
      } else {
        connected = std::move(attempt->socket);
      }
    }
    cb(std::move(connected), connectError);
  });
}

std::unique_ptr<TcpConnector::Socket> TcpConnector::connectBlocking(const Executor& executor,
                                                                    const asio::ip::tcp::endpoint& to,
                                                                    std::chrono::milliseconds timeout,
                                                                    std::error_code& error) {
  error.clear();
  auto socket = std::make_unique<Socket>(executor);
  auto fail = [&](std::error_code ec) -> std::unique_ptr<Socket> {
    error = ec;
    std::error_code ignored;
    socket->close(ignored);
    return nullptr;
  };
  std::error_code ec;
  socket->open(to.protocol(), ec);
  if (ec) return fail(ec);
  // A plain blocking connect waits as long as the system likes (minutes);
  // connect without blocking and wait for writability with the time-out instead.
  socket->non_blocking(true, ec);
  if (ec) return fail(ec);
  // The system call itself: asio's own connect waits for completion even on a non-blocking socket.
  if (::connect(socket->native_handle(), to.data(), static_cast<socklen_t>(to.size())) != 0) {
    ec = std::error_code(errno, asio::error::get_system_category());
  }
  if (ec.value() == EINPROGRESS && ec.category() == asio::error::get_system_category()) {
    pollfd p{};
    p.fd = socket->native_handle();
    p.events = POLLOUT;
    int ready;
    do {
      ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return fail(std::error_code(errno, asio::error::get_system_category()));
    if (ready == 0) return fail(asio::error::timed_out);
    int soError = 0;
    socklen_t len = sizeof soError;
    if (::getsockopt(p.fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0) {
      return fail(std::error_code(errno, asio::error::get_system_category()));
    }
    ec = soError ? std::error_code(soError, asio::error::get_system_category()) : std::error_code{};
  }
  if (ec) return fail(ec);
  socket->non_blocking(false, ec);
  if (ec) return fail(ec);
  return socket;
}

}  // namespace engine
