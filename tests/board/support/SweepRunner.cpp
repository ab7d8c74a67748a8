/*
 * Plays single rounds with the bot and gathers their outcome in a SweepResult. Both players build
 * a new harness, seed the board, choose the round, build the scene and start it, then hand the
 * engine to a BoardBot with a script. A setup error or a fill that outlasts its bound returns
 * early with ok still false and the reason in error.
 */
#include "support/SweepRunner.h"

#include <chrono>
#include <memory>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/CoreGameManager.h"
#include "board/RoundRecords.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

namespace boardtest {

// 37 consecutive rounds and four single ones make 41, built on the first call and shared
// afterwards.
const std::vector<int>& sweepRounds() {
  static const std::vector<int> rounds = [] {
    std::vector<int> r;
    for (int i = 100; i <= 136; ++i) r.push_back(i);
    for (int i : {140, 141, 20001, 20021}) r.push_back(i);
    return r;
  }();
  return rounds;
}

const char* endName(BoardBot::RoundEnd end) {
  switch (end) {
    case BoardBot::RoundEnd::Won: return "won";
    case BoardBot::RoundEnd::OutOfSteps: return "lost";
    case BoardBot::RoundEnd::NoMove: return "no move";
    case BoardBot::RoundEnd::TimeUp: return "time up";
    default: return "none";
  }
}

SweepResult playChapterRound(int round, uint64_t seed, BoardBot::Policy policy) {
  SweepResult out;
  const auto t0 = std::chrono::steady_clock::now();
  BoardHarness h;
  useBoardScreen();
  // Seed and round merge into one number, so each pair repeats its own board: seed 2 with round 5
  // gives 209463.
  BoardRandom::seed(seed * 104729 + static_cast<uint64_t>(round));
  BoardServices::setGameRound(round);
  CoreGameManager& gm = h.buildScene();
  // New player data before startGame, so the round does not start with what an earlier one left
  // there.
  GameManager::current()->playerData = std::make_shared<PlayerData>();
  gm.startGame();
  out.roundType = static_cast<int>(gm.roundType());
  if (!gm.setupError().empty()) {
    out.error = gm.setupError();
    return out;
  }
  // 3000 steps are 60 s of game time.
  if (!h.runUntilIdle(3000)) {
    out.error = "the fill did not end";
    return out;
  }
  BoardBot bot(h.engine(), seed);
  bot.setPolicy(policy);
  BoardBot::RoundScript script;
  script.buys = 0;
  script.continues = 1;
  BoardBot::RoundReport report;
  out.ok = bot.playRound(script, report);
  out.error = bot.error();
  out.end = report.end;
  out.star = report.star;
  out.moves = bot.stats().moves;
  // Counted from the engine's start, so the fill is included; the wall time also covers building
  // the harness and scene.
  out.simulatedSeconds = h.engine().time();
  out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return out;
}

SweepResult playSweepRound(int round, uint64_t seed) {
  SweepResult out;
  const auto t0 = std::chrono::steady_clock::now();
  BoardHarness h;
  useBoardScreen();
  BoardRandom::seed(seed * 7919 + static_cast<uint64_t>(round));
  BoardServices::setGameRound(round);
  CoreGameManager& gm = h.buildScene();
  GameManager::current()->playerData = std::make_shared<PlayerData>();
  gm.startGame();
  out.roundType = static_cast<int>(gm.roundType());
  if (!gm.setupError().empty()) {
    out.error = gm.setupError();
    return out;
  }
  BoardBot bot(h.engine(), seed);
  // Odd seeds play with perfect memory and, below, one buy; even seeds are forgetful and buy
  // nothing. Seeds 1 and 2 together cover both.
  bot.setMemory(seed % 2 ? BoardBot::Memory::Perfect : BoardBot::Memory::Forgetful);
  // The fill runs inside the round (memory rounds keep touch off until they are shown).
  BoardBot::RoundScript script;
  script.buys = static_cast<int>(seed % 2);
  script.continues = 1;
  if (gm.roundType() == RoundType::ActivityArcade) script.extraMoves = 5000;
  BoardBot::RoundReport report;
  if (!gm.isMemoryRound() && !h.runUntilIdle(3000)) {
    out.error = "the fill did not end";
    return out;
  }
  out.ok = bot.playRound(script, report);
  out.error = bot.error();
  out.end = report.end;
  out.moves = bot.stats().moves;
  out.simulatedSeconds = h.engine().time();
  out.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return out;
}

}  // namespace boardtest
