#pragma once
// The background I/O thread that every socket, connect and protocol timer of
// the engine runs on. Started on first use and stopped (joined) at exit.
// Completion handlers of sockets and timers, and with them the callbacks of
// TcpConnector and PomeloClient, run on this thread; keep them short.
#include <asio/io_context.hpp>

#include <memory>
#include <thread>

namespace engine {

class NetService {
 public:
  static NetService& shared();
  ~NetService();
  NetService(const NetService&) = delete;
  NetService& operator=(const NetService&) = delete;

  asio::io_context& context() { return context_; }
  bool onNetThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  NetService();
  void runLoop();
  asio::io_context context_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  std::thread thread_;
};

}  // namespace engine
