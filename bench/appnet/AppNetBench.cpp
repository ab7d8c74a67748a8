// Sequential game-server requests to the local server over loopback (each on a
// fresh connection, as the game sends them), and the client-side share of one
// request: envelope, reply decryption and mapping into the records.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/net/LoginRecords.h"
#include "app/net/NSNetApplication.h"
#include "app/net/NSPomeloManager.h"
#include "app/net/PlayerData.h"
#include "app/net/PlayerRoutes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tests/engine/net/DevServerProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The path is built on the first call and the same string is returned afterwards.
const std::string& settingsFile() {
  static const std::string f = nettest::DevServerProcess::sourceDir() + "/assets/Settings/deployment.json";
  return f;
}

// A reply the size of a real one: the totals and a few items.
json sampleReply() {
  json items = json::array();
  for (int i = 0; i < 5; ++i) items.push_back({{"itemId", 300 + i}, {"classType", 22}, {"itemNumber", i}});
  return {{"name", "player"},
          {"round", 12},
          {"money", 500},
          {"diamond", 10},
          {"stars", 30},
          {"energy", 25},
          {"score", 12345.5},
          {"borderId", 1},
          {"badgeId", 1},
          {"puzzleRound", 0},
          {"puzzleStars", 0},
          {"totalMatches", 40},
          {"totalPlayingDuration", 900},
          {"singleScore", 0},
          {"energyTime", "2024-01-02 03:04:05"},
          {"isNewPlayer", 0},
          {"items", items}};
}

// Drives the engine until done() holds, and returns false on a manager error or after 10 seconds
// of wall time. done() is tested first, so a condition that already holds returns true without a
// step, even if the manager reports an error.
bool step(engine::Engine& e, NSPomeloManager* m, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (m->isError() || std::chrono::steady_clock::now() > end) return false;
    e.step(0.001f);
  }
  return true;
}

// Starts a local server, connects to the gate and logs in before the timing begins, then times
// batches of 1000 requests sent one after another. Without node the benchmark is skipped.
void BM_SequentialRequests(benchmark::State& state) {
  if (nettest::DevServerProcess::node().empty()) {
    state.SkipWithError("node is not installed");
    return;
  }
  // The process id in the name keeps the data of two runs at the same time apart.
  const fs::path dir = fs::temp_directory_path() / ("appnet-bench-" + std::to_string(::getpid()));
  nettest::DevServerProcess server({"", (dir / "data").string(), settingsFile(), 0});
  engine::Settings::shared().loadFile(settingsFile());
  engine::Engine e;
  NSNetApplicationHolder holder;
  holder.deviceIdentifier = "bench-device";
  holder.playerData = std::make_shared<PlayerData>();
  NSNetApplication::setCurrent(&holder);
  NSPomeloManager* m = NSPomeloManager::current();
  m->setCipherSettings(engine::Settings::shared().text("payloadDesKeyPrefix"),
                       engine::Settings::shared().text("payloadDesIV"));
  m->ConnectGate("127.0.0.1", server.gate);
  // Waits for the gate to be connected and for the manager to be idle, so that the first request
  // does not overlap the connection.
  if (!step(e, m, [&] { return m->isConnectGateOK() && !m->busy(); })) {
    state.SkipWithError("gate did not answer");
    return;
  }
  VisterData visitor;
  visitor.userIMEI = holder.deviceIdentifier;
  visitor.async();
  // The visitor request has to finish first, because the log-in below sends the cuid it brings
  // back.
  step(e, m, [&] { return !visitor.busy(); });
  holder.user = std::make_shared<LoginUserData>();
  holder.user->imei = holder.deviceIdentifier;
  holder.user->cuid = visitor.cuid;
  holder.user->async();
  step(e, m, [&] { return !holder.user->busy(); });

  engine::LogCapture quiet;
  GetEnergyWrapper energy;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      energy.async();
      // The next request starts only once this one is no longer busy, so the figure measures round
      // trips in sequence and not parallel throughput. A timeout, a manager error and an error
      // reported by the server all count as failure.
      if (!step(e, m, [&] { return !energy.busy(); }) || energy.hasServerError()) {
        state.SkipWithError("a request failed");
        break;
      }
      energy.syncToMemory();
    }
  }
  // One iteration is 1000 requests, so 3 iterations in 6 seconds would show as 500 requests per
  // second.
  state.counters["requests_per_s"] =
      benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  NSNetApplication::setCurrent(nullptr);
  fs::remove_all(dir);
}
// Real time is used because the client spends part of each request waiting for another process,
// which its own CPU time would not show. Three iterations make 3000 requests.
BENCHMARK(BM_SequentialRequests)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// What the client does for one request besides waiting: the envelope, the reply opened and
// mapped into the record, the totals copied.
void BM_ClientWorkPerRequest(benchmark::State& state) {
  // No server is started and nothing is sent here; the engine, holder and user exist only so that
  // the record and the manager have their surroundings.
  engine::Engine e;
  NSNetApplicationHolder holder;
  holder.playerData = std::make_shared<PlayerData>();
  holder.user = std::make_shared<LoginUserData>();
  holder.user->tk = std::string(120, 't');
  NSNetApplication::setCurrent(&holder);
  NSPomeloManager* m = NSPomeloManager::current();
  m->setCipherSettings("Kx7_pQ2", "31415926");
  // The sample reply is enciphered once, outside the timing, by the client's own envelope code.
  // This must follow the cipher settings above, and its "m" member is the text that each pass
  // decrypts.
  const std::string msg = m->buildEnvelope(sampleReply(), 6)->at("m");
  GetEnergyWrapper energy;
  for (auto _ : state) {
    auto envelope = m->buildEnvelope(energy.ToRequestJson(), 3);
    // The envelope is serialised as well, and handing the text to DoNotOptimize keeps the compiler
    // from dropping that work.
    benchmark::DoNotOptimize(envelope->dump());
    auto reply = m->DecryptDES(msg);
    energy.unarchive(*reply);
    energy.syncToMemory();
  }
  // The holder is a local of this function, so the current pointer must be cleared before it goes
  // out of scope.
  NSNetApplication::setCurrent(nullptr);
}
BENCHMARK(BM_ClientWorkPerRequest)->Unit(benchmark::kMicrosecond);

}  // namespace
