// One request over loopback to the local server, the way the game sends every
// request (new connection, handshake, one request, its response, close): our
// Pomelo client against a minimal raw-socket client doing the same exchange.
// Compare the two times; the goal is our client within 1.2x of the raw one.
#include "engine/net/PomeloClient.h"

#include "tests/engine/net/DevServerProcess.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

using nlohmann::json;

const std::string route = "gate.gateHandler.queryEntry";
const json body = {{"uid", "bench-device"}};

nettest::DevServerProcess* server() {
  static std::unique_ptr<nettest::DevServerProcess> s = [] {
    const auto dir = std::filesystem::temp_directory_path() / ("bench-net-" + std::to_string(::getpid()));
    return std::make_unique<nettest::DevServerProcess>(nettest::DevServerProcess::Options{
        "", dir.string(), nettest::DevServerProcess::sourceDir() + "/assets/Settings/deployment.json"});
  }();
  return s.get();
}

// Context switches of this process (every thread; the server is another process).
long contextSwitches() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_nvcsw + u.ru_nivcsw;
}

// The outcome of one request, waited for without spinning: a waiter that spins (as an atomic
// wait does first) takes a processor from the net thread it waits for.
struct Outcome {
  std::mutex mutex;
  std::condition_variable changed;
  int value = 0;  // 1 reply, -1 failure
  void set(int v) {
    {
      std::lock_guard lock(mutex);
      value = v;
    }
    changed.notify_one();
  }
  int wait(std::chrono::steady_clock::duration limit) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, limit, [this] { return value != 0; });
    return value;
  }
};

// Each iteration is timed from the connect call to the moment the response
// reaches its callback (manual time): that is the client's work. Handing the
// reply to the main thread is left out: the game picks it up at its next frame.
void BM_PomeloClientRequest(benchmark::State& state) {
  const int port = server()->gate;
  const long switches = contextSwitches();
  for (auto _ : state) {
    Outcome outcome;
    std::chrono::steady_clock::time_point answered;
    json reply;
    const auto begin = std::chrono::steady_clock::now();
    {
      engine::PomeloClient client;
      client.connect("127.0.0.1", port, std::chrono::seconds(5), engine::ConnectMode::Async, [&](std::error_code ec) {
        if (ec) {
          outcome.set(-1);
          return;
        }
        client.start(json::object(), [&](const json&) {
          client.request(route, body, [&](const json& r) {
            answered = std::chrono::steady_clock::now();
            // As the game does: drop the connection from the response callback.
            client.disconnect();
            reply = r;
            outcome.set(1);
          });
        });
      });
      if (outcome.wait(std::chrono::seconds(5)) != 1) {
        state.SkipWithError("no reply");
        break;
      }
      benchmark::DoNotOptimize(reply);
    }
    state.SetIterationTime(std::chrono::duration<double>(answered - begin).count());
  }
  state.counters["switches"] =
      benchmark::Counter(static_cast<double>(contextSwitches() - switches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PomeloClientRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same bytes with plain blocking socket calls and no protocol machinery.
void readPackage(int fd, std::string& out) {
  unsigned char head[4];
  std::size_t got = 0;
  while (got < 4) {
    const ssize_t n = ::read(fd, head + got, 4 - got);
    if (n <= 0) throw std::runtime_error("read failed");
    got += static_cast<std::size_t>(n);
  }
  const std::size_t length = (std::size_t{head[1]} << 16) | (std::size_t{head[2]} << 8) | head[3];
  out.resize(length);
  got = 0;
  while (got < length) {
    const ssize_t n = ::read(fd, out.data() + got, length - got);
    if (n <= 0) throw std::runtime_error("read failed");
    got += static_cast<std::size_t>(n);
  }
}

std::string package(unsigned char type, const std::string& payload) {
  std::string p(4, '\0');
  p[0] = static_cast<char>(type);
  p[1] = static_cast<char>((payload.size() >> 16) & 0xFF);
  p[2] = static_cast<char>((payload.size() >> 8) & 0xFF);
  p[3] = static_cast<char>(payload.size() & 0xFF);
  return p + payload;
}

void BM_RawSocketRequest(benchmark::State& state) {
  const int port = server()->gate;
  const long switches = contextSwitches();
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<unsigned short>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::string handshake = package(1, R"({"sys":{"version":"0.3.0","type":"raw"},"user":{}})");
  std::string message;
  message += '\0';    // request, route as text
  message += '\x01';  // id 1
  message += static_cast<char>(route.size());
  message += route;
  message += body.dump();
  const std::string ackAndRequest = package(2, "") + package(4, message);
  std::string in;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
      state.SkipWithError("connect failed");
      ::close(fd);
      break;
    }
    ::write(fd, handshake.data(), handshake.size());
    readPackage(fd, in);
    // The handshake reply is read but not parsed: the raw client knows the route dictionary is not needed.
    ::write(fd, ackAndRequest.data(), ackAndRequest.size());
    readPackage(fd, in);
    const auto answered = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(in.data());
    ::close(fd);
    state.SetIterationTime(std::chrono::duration<double>(answered - begin).count());
  }
  state.counters["switches"] =
      benchmark::Counter(static_cast<double>(contextSwitches() - switches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RawSocketRequest)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
