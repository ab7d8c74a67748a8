// The single-player game's golden trace: seeded classic, survival, arcade and
// puzzle rounds played through the pointer (swaps, and the special caps' taps),
// and a classic run carried through its bonus memory round, recorded step by
// step — the draws of both random streams, the sounds with the step they played
// on, every change of the cell dictionary (kind, colour, bonus, letter, state
// and place), the puzzle characters' cells, the word and its collected letters,
// the time, the steps and the score — and compared with the trace kept in
// single-golden-trace.txt. The board body both games share must keep it equal.
// GOLDEN_TRACE_RECORD=1 rewrites the file (only when a change of the game's
// behaviour is meant).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/records/TextRecords.h"
#include "app/scenes/AppScenes.h"
#include "board/BoardRandom.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSEnum.h"
#include "single/bot/SingleBot.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SinglePet.h"
#include "support/SingleHarness.h"
#include "support/SingleRun.h"
#include "tests/support/GoldenTrace.h"

using namespace singletest;

namespace {

const char* kTracePath = GAME_SOURCE_DIR "/tests/single/golden/single-golden-trace.txt";

std::string utf8Letter(char16_t c) {
  if (c == u'\0') return "";
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  char buf[8];
  std::snprintf(buf, sizeof buf, "u%04x", static_cast<unsigned>(c));
  return buf;
}

std::string letters(const std::vector<char16_t>& cs) {
  std::string out;
  for (char16_t c : cs) out += c == u'*' ? std::string("*") : utf8Letter(c);
  return out;
}

// The cell dictionary in walk order with each cap's kind, colour, bonus and letter, and with
// `places` its state and place; then the puzzle characters' cells and the word's state.
std::string boardText(const SingleGameManager& gm, bool places) {
  std::ostringstream out;
  gm.saveData->capDic.forEach([&](const std::string& key, const engine::Handle<SingleCap>& h) {
    out << key << '=';
    if (const SingleCap* c = h.get()) {
      out << static_cast<int>(c->type) << '/' << static_cast<int>(c->surfaceColor) << '/'
          << static_cast<int>(c->bonusType);
      if (c->indexChar.i >= 0) out << '/' << utf8Letter(c->indexChar.c) << c->indexChar.i;
      if (places) {
        const auto p = c->transform().localPosition();
        out << '/' << static_cast<int>(c->state) << '@' << static_cast<int>(p.x * 10) << ','
            << static_cast<int>(p.y * 10);
      }
    }
    out << ' ';
  });
  for (const auto& h : gm.saveData->pets)
    if (const SinglePet* p = h.get()) out << "pet@" << p->pos.ToPosKey() << ' ';
  out << "word=" << gm.saveData->currentWord << ':' << letters(gm.saveData->playingCharArray);
  return out.str();
}

// Records the game's steps while it plays: after every fixed step the board and the
// streams are folded into the move's hash, and the sounds are listed with their step.
class Recorder {
 public:
  explicit Recorder(engine::Engine& e) : engine_(e) {
    hook_ = e.addHook(engine::Engine::Hook::AfterFixedStep, [this] { onStep(); });
  }
  ~Recorder() { engine_.removeHook(hook_); }

  // One line of the trace for the move just played, and a fresh start for the next.
  std::string moveLine(const std::string& move) {
    SingleGameManager* gm = SingleGameManager::existing();
    std::ostringstream out;
    out << move << " t=" << static_cast<long long>(engine_.fixedTime() * 1000 + 0.5f) << " steps=" << log_.steps();
    if (gm && gm->saveData) {
      const SingleCapMatchData& d = *gm->saveData;
      out << " round=" << d.round << " kind=" << static_cast<int>(d.roundType)
          << " score=" << static_cast<long long>(d.score) << " removed=" << d.currentRemovedCount
          << " moved=" << d.currentMoveCount << " used=" << d.currentSteps << " clock=" << d.timeCount
          << " moves=" << gm->possibleMoves;
    }
    log_.close(out);
    if (gm && gm->saveData) out << "\n  board: " << boardText(*gm, false);
    return out.str();
  }

 private:
  void onStep() {
    SingleGameManager* gm = SingleGameManager::existing();
    const std::string now = gm && gm->saveData ? boardText(*gm, true) : std::string();
    log_.step(gm && gm->saveData ? &now : nullptr);
  }

  engine::Engine& engine_;
  int hook_ = 0;
  goldentrace::MoveLog log_;
};

void setWords(const std::vector<std::string>& words) {
  std::string t = "id\tword\n编号\t单词\n";
  int id = 1;
  for (const std::string& w : words) t += std::to_string(id++) + "\t" + w + "\n";
  NSEntityFactory::createBySource<Words>("Data/Tables/Words", t);
}

// One seeded round of `kind`: the fill, then `moves` moves, a special tapped every second move when
// `tapSpecials` (on a board whose present caps include the specials and the black cap), otherwise swaps picked from the
// legal ones by the move's number and the seed.
std::string playRound(SingleRoundType kind, uint64_t seed, int moves, bool tapSpecials) {
  SingleHarness h;
  SingleFixture f;
  f.kind = kind;
  f.steps = 1000;
  f.bonusPr = 0.3f;
  f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}, {104, 1.f}};
  if (tapSpecials)
    f.presentCaps.insert(f.presentCaps.end(),
                         {{200, 0.2f}, {300, 0.3f}, {301, 0.3f}, {302, 0.3f}, {303, 0.3f}, {304, 0.3f}, {305, 0.3f}});
  engine::AudioLog::clear();
  Recorder rec(h.engine());
  h.prepareRound(f, seed);
  setWords({"HEX", "CAPS"});
  h.gm().startGame();
  std::ostringstream out;
  out << "round " << NSEnumName(kind) << " seed=" << seed << (tapSpecials ? " specials" : " swaps") << "\n";
  if (!h.runUntilIdle(4000)) return out.str() + rec.moveLine("the fill did not end") + "\n";
  out << rec.moveLine("fill") << "\n";
  SingleBot bot(h.engine(), seed);
  for (int i = 0; i < moves; ++i) {
    // A second on the settled board: the moves count runs and the hint is ready.
    h.steps(60);
    if (h.gm().roundEnded()) {
      out << rec.moveLine("ended") << "\n";
      break;
    }
    const std::vector<CapPosition> specials = tapSpecials && i % 2 == 1 ? bot.specials() : std::vector<CapPosition>{};
    bool ok = false;
    std::string what;
    if (!specials.empty()) {
      what = "tap " + specials.front().ToPosKey();
      ok = bot.tap(specials.front());
    } else {
      const std::vector<SingleBot::Swap> options = bot.legalSwaps();
      if (options.empty()) {
        out << "no swap\n";
        break;
      }
      const SingleBot::Swap s = options[static_cast<size_t>(i * 7 + static_cast<int>(seed)) % options.size()];
      what = "swap " + s.from.ToPosKey() + ">" + s.to.ToPosKey();
      ok = bot.play(s);
    }
    out << rec.moveLine(what) << "\n";
    if (!ok) {
      out << "  stopped: " << bot.error() << "\n";
      break;
    }
  }
  return out.str();
}

// A classic run at Easy across scene loads: three rounds won by the legal swaps, then the bonus
// memory round with every pair turned up, then the fill of round 4.
std::string playRun(uint64_t seed) {
  AppScenes::registerAll();
  std::ostringstream out;
  {
    SingleHarness h;
    SingleRunDriver run(h.engine(), kStep);
    loadRunTables(6);
    setWords({"HEX"});
    BoardRandom::seed(seed);
    engine::AudioLog::clear();
    Recorder rec(h.engine());
    handOver(1, SingleRoundType::Classic, SingleGameMode::Single);
    h.engine().loadScene(static_cast<int>(NSSceneType::SingleGame));
    SingleBot bot(h.engine(), seed);
    out << "run seed=" << seed << "\n";
    SingleGameManager* gm = run.waitForRound();
    for (int round = 1; gm && round <= 3; ++round) {
      out << rec.moveLine("round " + std::to_string(round) + " ready") << "\n";
      RoundEnd end;
      const bool won = run.playRound(gm, bot, end);
      out << rec.moveLine(std::string(won ? "won" : "not won") + " after " + std::to_string(end.moves) + " moves")
          << "\n";
      gm = run.waitForRound(gm);
    }
    if (gm && gm->isMemoryRound()) {
      out << rec.moveLine("bonus round ready") << "\n";
      int pairs = 0;
      const bool cleared = run.playBonusRound(gm, pairs);
      out << rec.moveLine(std::string(cleared ? "cleared" : "not cleared") + " in " + std::to_string(pairs) + " pairs")
          << "\n";
      gm = run.waitForRound(gm, 20000);
      if (gm) out << rec.moveLine("round 4 ready") << "\n";
    } else {
      out << "no bonus round\n";
    }
  }
  engine::SceneRegistry::shared().clear();
  return out.str();
}

std::string wholeTrace() {
  std::string all;
  const SingleRoundType kinds[] = {SingleRoundType::Classic, SingleRoundType::Survival, SingleRoundType::Arcade,
                                   SingleRoundType::Puzzle};
  uint64_t seed = 1;
  for (SingleRoundType kind : kinds) all += playRound(kind, seed++, 12, false);
  for (SingleRoundType kind : kinds) all += playRound(kind, 10 + seed++, 12, true);
  all += playRun(21);
  return all;
}

}  // namespace

TEST(SingleGoldenTraceTest, SeededRoundsAndARunPlayAsRecorded) {
  const std::string trace = wholeTrace();
  if (goldentrace::recordInstead(trace, kTracePath)) GTEST_SKIP() << "trace recorded to " << kTracePath;
  goldentrace::expectEqualToKept(trace, kTracePath);
}

// The trace is the game's, not the recorder's: two runs of one seed give the same text.
TEST(SingleGoldenTraceTest, ATraceRepeatsForItsSeed) {
  EXPECT_EQ(playRound(SingleRoundType::Survival, 5, 4, true), playRound(SingleRoundType::Survival, 5, 4, true));
}
