#pragma once
// A one-connection Pomelo server for loopback tests: accepts one client on
// 127.0.0.1 and runs a script against it on its own thread. Every read gives
// up after a bound, and the destructor stops the script, so no test hangs.
#include "engine/net/PomeloCodec.h"
#include "engine/net/PomeloPackageReader.h"

#include <poll.h>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <thread>

namespace nettest {

class ScriptedPomeloServer {
 public:
  class Peer {
   public:
    Peer(asio::ip::tcp::socket& s, const std::atomic<bool>& stop) : socket_(s), stop_(stop) {}

    // The next package, or none when the client closed, the bound passed or the server stops.
    std::optional<engine::PomeloPackage> read(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
      const auto end = std::chrono::steady_clock::now() + limit;
      for (;;) {
        if (auto p = reader_.next()) return p;
        if (stop_ || closed_ || std::chrono::steady_clock::now() >= end) return std::nullopt;
        pollfd p{socket_.native_handle(), POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        std::uint8_t buf[512];
        std::error_code ec;
        const std::size_t n = socket_.read_some(asio::buffer(buf), ec);
        if (ec) {
          closed_ = true;
          continue;
        }
        reader_.feed(buf, n);
      }
    }
    // The next package; throws (ending the script) when none comes.
    engine::PomeloPackage need(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
      auto p = read(limit);
      if (!p) throw std::runtime_error("the client sent nothing more");
      return std::move(*p);
    }
    // True when the client closed the connection within the bound.
    bool waitClosed(std::chrono::milliseconds limit = std::chrono::seconds(5)) {
      while (read(limit)) {
      }
      return closed_;
    }
    void write(engine::PomeloPackageType type, const engine::Bytes& body = {}) {
      writeRaw(engine::PomeloCodec::encodePackage(type, body));
    }
    void writeJson(engine::PomeloPackageType type, const nlohmann::json& body) {
      write(type, engine::PomeloCodec::jsonBytes(body));
    }
    void writeRaw(const engine::Bytes& bytes) {
      std::error_code ec;
      asio::write(socket_, asio::buffer(bytes), ec);
    }
    // One byte per write, so the client must reassemble across reads.
    void writeTrickle(const engine::Bytes& bytes) {
      for (std::uint8_t b : bytes) {
        std::error_code ec;
        asio::write(socket_, asio::buffer(&b, 1), ec);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    void respond(std::uint32_t id, const nlohmann::json& body) {
      engine::PomeloMessage m;
      m.type = engine::PomeloMessageType::Response;
      m.id = id;
      m.body = engine::PomeloCodec::jsonBytes(body);
      write(engine::PomeloPackageType::Data, engine::PomeloCodec::encodeMessage(m));
    }
    void close() {
      std::error_code ec;
      socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
      socket_.close(ec);
    }
    bool closed() const { return closed_; }

   private:
    asio::ip::tcp::socket& socket_;
    const std::atomic<bool>& stop_;
    engine::PomeloPackageReader reader_;
    bool closed_ = false;
  };

  using Script = std::function<void(Peer&)>;

  explicit ScriptedPomeloServer(Script script)
      : acceptor_(context_, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0)), socket_(context_) {
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this, script = std::move(script)] {
      pollfd p{acceptor_.native_handle(), POLLIN, 0};
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!stop_ && std::chrono::steady_clock::now() < end) {
        if (::poll(&p, 1, 20) > 0) {
          std::error_code ec;
          acceptor_.accept(socket_, ec);
          if (ec) return;
          Peer peer(socket_, stop_);
          try {
            script(peer);
          } catch (const std::exception& e) {
            failure_ = e.what();
          }
          finished_ = true;
          return;
        }
      }
    });
  }

  ~ScriptedPomeloServer() {
    stop_ = true;
    thread_.join();
    std::error_code ec;
    socket_.close(ec);
    acceptor_.close(ec);
  }

  int port() const { return port_; }
  bool finished() const { return finished_; }
  // What the script threw, if anything (read after finished()).
  const std::string& failure() const { return failure_; }

 private:
  asio::io_context context_;
  asio::ip::tcp::acceptor acceptor_;
  asio::ip::tcp::socket socket_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::string failure_;
  std::thread thread_;
};

}  // namespace nettest
