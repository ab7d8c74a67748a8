/*
 * Ties a Node child process to the lifetime of one object. The constructor checks what the server
 * needs, forks, and blocks until the child has written a whole line to the pipe that replaced its
 * standard output; the ports in that line become the public fields. Cleanup goes through stop(),
 * which the destructor calls and which the constructor calls itself when waiting or parsing fails,
 * because a constructor that throws gets no destructor call. The pid and the pipe's read end are
 * the state to release, with -1 meaning there is nothing to do.
 */
#pragma once
// Starts tools/devserver as a child process for a test or benchmark, reads the
// ports from the JSON line it prints, and stops it again (also when this
// process dies: the child gets SIGKILL with its parent).
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class DevServerProcess {
 public:
  struct Options {
    std::string root;      // served over HTTP
    std::string data;      // per-account state
    std::string settings;  // deployment settings shared with the client
    int heartbeatSeconds = 10;
    int startItems = 0;  // of each consumable a new account owns (0: nothing)
  };

  static std::string sourceDir() { return GAME_SOURCE_DIR; }

  // The node program on PATH, or empty.
  static std::string node() {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    std::size_t at = 0;
    // The bound is <= so that a trailing colon still yields its last, empty entry. An empty entry
    // means the current directory: "/a::/b" tries /a/node, ./node and /b/node in that order.
    while (at <= all.size()) {
      const std::size_t end = all.find(':', at);
      const std::string dir = all.substr(at, end == std::string::npos ? std::string::npos : end - at);
      const std::string candidate = (dir.empty() ? "." : dir) + "/node";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return {};
  }

  // Throws std::runtime_error with the cause when the server does not come up in time.
  explicit DevServerProcess(const Options& o) {
    const std::string program = node();
    if (program.empty()) throw std::runtime_error("DevServerProcess: node is not installed");
    const std::string script = sourceDir() + "/tools/devserver/server.js";
    struct stat st {};
    if (::stat((sourceDir() + "/tools/devserver/node_modules/pomelo-protocol").c_str(), &st) != 0) {
      throw std::runtime_error("DevServerProcess: tools/devserver/node_modules is missing; run scripts/setup.sh");
    }
    std::vector<std::string> args = {
        program,       "--openssl-legacy-provider",       "--no-deprecation", script, "--data", o.data,
        "--heartbeat", std::to_string(o.heartbeatSeconds)};
    if (!o.root.empty()) args.insert(args.end(), {"--root", o.root});
    if (!o.settings.empty()) args.insert(args.end(), {"--settings", o.settings});
    if (o.startItems > 0) args.insert(args.end(), {"--start-items", std::to_string(o.startItems)});
    // Everything the child needs is made before fork: only async-signal-safe calls follow it.
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not change from here on.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    // Close-on-exec keeps both pipe ends out of the executed program; the copy that dup2 makes on
    // standard output does not inherit the flag and survives.
    if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("DevServerProcess: pipe failed");
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("DevServerProcess: fork failed");
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      // If the parent died before prctl took effect, no death signal would ever come, so the child
      // checks that it still has the same parent.
      if (::getppid() != parent) ::_exit(127);
      ::dup2(out[1], STDOUT_FILENO);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    // With the write end closed here, the child's exit shows up as end of file instead of a wait
    // until the deadline.
    out_ = out[0];
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos) {
      // The remaining time is computed afresh on each pass, so output arriving in pieces cannot
      // stretch the 20 s.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        stop();
        throw std::runtime_error("DevServerProcess: no ports printed within 20 s");
      }
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[256];
      const ssize_t n = ::read(out_, buf, sizeof buf);
      // A failed execv also ends up here: the child exits with 127 and the pipe closes.
      if (n <= 0) {
        stop();
        throw std::runtime_error("DevServerProcess: the server exited before printing its ports (see its stderr)");
      }
      line.append(buf, static_cast<std::size_t>(n));
    }
    // With exceptions off, malformed text gives a discarded value, which is_object() rejects.
    const auto ports = nlohmann::json::parse(line.substr(0, line.find('\n')), nullptr, false);
    if (!ports.is_object() || !ports.contains("gate")) {
      stop();
      throw std::runtime_error("DevServerProcess: unexpected first line: " + line);
    }
    http = ports["http"].get<int>();
    gate = ports["gate"].get<int>();
    connector = ports["connector"].get<int>();
  }

  ~DevServerProcess() { stop(); }
  DevServerProcess(const DevServerProcess&) = delete;
  DevServerProcess& operator=(const DevServerProcess&) = delete;

  int http = 0;
  int gate = 0;
  int connector = 0;

 private:
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      // waitpid returns 0 only while the child still runs; reaping it leaves no zombie behind.
      while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
          ::kill(pid_, SIGKILL);
          ::waitpid(pid_, &status, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      pid_ = -1;
    }
    // Closed after the child has gone, so that its last writes during shutdown do not hit a broken
    // pipe.
    if (out_ >= 0) {
      ::close(out_);
      out_ = -1;
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
};

}  // namespace nettest
