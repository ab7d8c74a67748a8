// The board game's golden trace: seeded rounds played by the bot (swaps, and the
// special caps' taps), recorded step by step — the draws of both random streams,
// the sounds with the time they played, every change of the cell dictionary and
// of the pieces' places with its time — and compared with the trace kept in
// board-golden-trace.txt. The shared board core must keep this trace unchanged.
// GOLDEN_TRACE_RECORD=1 rewrites the file (only when a change of the game's
// behaviour is meant).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/BoardRandom.h"
#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"
#include "tests/support/GoldenTrace.h"

using namespace boardtest;

namespace {

const char* kTracePath = GAME_SOURCE_DIR "/tests/board/golden/board-golden-trace.txt";

// The cell dictionary in walk order with each piece's kind, colour, bonus, state and place.
std::string boardText(const CoreGameManager& gm, bool places) {
  std::ostringstream out;
  gm.saveData->capDic.forEach([&](const std::string& key, const engine::Handle<Cap>& h) {
    out << key << '=';
    if (const Cap* c = h.get()) {
      out << static_cast<int>(c->type) << '/' << static_cast<int>(c->surfaceColor) << '/'
          << static_cast<int>(c->bonusType);
      if (places) {
        const auto p = c->transform().localPosition();
        out << '/' << static_cast<int>(c->state) << '@' << static_cast<int>(p.x * 10) << ','
            << static_cast<int>(p.y * 10);
      }
    }
    out << ' ';
  });
  return out.str();
}

// Records the game's steps while it plays: after every fixed step the board and the
// streams are folded into the move's hash, and the sounds are listed with their time.
class Recorder {
 public:
  explicit Recorder(engine::Engine& e) : engine_(e) {
    hook_ = e.addHook(engine::Engine::Hook::AfterFixedStep, [this] { onStep(); });
  }
  ~Recorder() { engine_.removeHook(hook_); }

  // One line of the trace for the move just played, and a fresh start for the next.
  std::string moveLine(const std::string& move) {
    CoreGameManager* gm = CoreGameManager::current();
    std::ostringstream out;
    out << move << " t=" << static_cast<long long>(engine_.fixedTime() * 1000 + 0.5f) << " steps=" << log_.steps()
        << " score=" << static_cast<long long>(gm->saveData->score) << " removed=" << gm->saveData->currentRemovedCount;
    log_.close(out);
    out << "\n  board: " << boardText(*gm, false);
    return out.str();
  }

 private:
  void onStep() {
    CoreGameManager* gm = CoreGameManager::existing();
    if (!gm || !gm->saveData) return;
    const std::string now = boardText(*gm, true);
    log_.step(&now);
  }

  engine::Engine& engine_;
  int hook_ = 0;
  goldentrace::MoveLog log_;
};

std::string cellText(CapPosition p) { return p.ToPosKey(); }

// One seeded round: the fill, then `moves` moves, the specials tapped first when `tapSpecials`.
std::string playTrace(uint64_t seed, int moves, bool tapSpecials) {
  BoardHarness h;
  useBoardScreen();
  RoundFixture f = MoveBoard::endlessRound();
  f.steps = 1000;
  engine::AudioLog::clear();
  Recorder rec(h.engine());
  h.startRound(f, seed);
  std::ostringstream out;
  out << "round seed=" << seed << (tapSpecials ? " specials" : " swaps") << "\n";
  if (!h.runUntilIdle()) return out.str() + "the fill did not end\n";
  out << rec.moveLine("fill") << "\n";
  BoardBot bot(h.engine(), seed);
  for (int i = 0; i < moves; ++i) {
    std::vector<CapPosition> specials = tapSpecials ? bot.specialCells() : std::vector<CapPosition>{};
    bool ok = false;
    std::string what;
    if (!specials.empty()) {
      what = "tap " + cellText(specials.front());
      ok = bot.playTap(specials.front());
    } else {
      std::vector<BoardBot::Swap> options = bot.legalSwaps();
      if (options.empty()) break;
      const BoardBot::Swap s = options[static_cast<size_t>(i * 7 + static_cast<int>(seed)) % options.size()];
      what = "swap " + cellText(s.from) + ">" + cellText(s.to);
      ok = bot.play(s);
    }
    if (!ok) return out.str() + what + " failed: " + bot.error() + "\n";
    out << rec.moveLine(what) << "\n";
  }
  return out.str();
}

std::string wholeTrace() {
  std::string all;
  for (uint64_t seed = 1; seed <= 3; ++seed) all += playTrace(seed, 14, false);
  for (uint64_t seed = 11; seed <= 13; ++seed) all += playTrace(seed, 14, true);
  return all;
}

}  // namespace

TEST(BoardGoldenTraceTest, SeededMovesPlayAsRecorded) {
  const std::string trace = wholeTrace();
  if (goldentrace::recordInstead(trace, kTracePath)) GTEST_SKIP() << "trace recorded to " << kTracePath;
  goldentrace::expectEqualToKept(trace, kTracePath);
}

// The trace is the game's, not the recorder's: two runs of one seed give the same text.
TEST(BoardGoldenTraceTest, ATraceRepeatsForItsSeed) { EXPECT_EQ(playTrace(2, 4, true), playTrace(2, 4, true)); }
