/*
 * Plays whole rounds the way a player would, stepping the engine until each move has been dealt
 * with. loadRunTables and handOver prepare what the shell would supply; then waitForRound finds
 * the scene's manager, and playRound or playBonusRound plays it. A step can replace the scene and
 * free its manager, so the code holds a handle to the round and checks it after stepping, before
 * the raw pointer is used again.
 */
#include "support/SingleRun.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "app/records/SingleRound.h"
#include "board/PresentCaps.h"
#include "engine/core/SceneObject.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSTableReader.h"
#include "single/banners/SingleBanners.h"
#include "single/bot/SingleBot.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"

namespace singletest {

namespace {
constexpr const char* kHeader =
    "id\treachParameter1\treachParameter2\tsteps\tbonusPr\tstar1\tstar2\tstar3\tcapType\tpetCapPositions\t"
    "roundType\toutputGroupitemLevelId\tpresentCapPath\tspecifiedCapsPath\tspecifiedPositionsPath\thelpId\tcnMemo\t"
    "memo\n编号\t目标1\t目标2\t步数\t奖励\t星1\t星2\t星3\t类型\t宠物\t关卡类型\t产出\t出现\t指定\t位置\t帮助\t说明\t"
    "英文\n";

std::string roundRow(int id, SingleRoundType kind, const char* removeGoal, const char* moveGoal) {
  return std::to_string(id) + "\t" + removeGoal + "\t" + moveGoal + "\t40\t0\t1000\t2000\t3000\t0\t0\t" +
         std::to_string(static_cast<int>(kind)) + "\t0\tTest/RunPresentCaps\t0\t0\t0\t测试\ttest\n";
}
}  // namespace

// Clears the table cache first, which also drops tables loaded earlier, so it must run before the
// round that reads them is set up.
void loadRunTables(int rows) {
  NSTableReader::ReleaseAllCache();
  const std::pair<SingleRoundType, const char*> kinds[] = {
      {SingleRoundType::Classic, "Data/Tables/Single/SingleClassicRound_1"},
      {SingleRoundType::Survival, "Data/Tables/Single/SingleSurvivalRound_1"},
      {SingleRoundType::Arcade, "Data/Tables/Single/SingleArcadeRound_1"}};
  for (const auto& [kind, path] : kinds) {
    std::string table = kHeader;
    for (int id = 1; id <= rows; ++id) table += roundRow(id, kind, "12", "3");
    NSEntityFactory::createBySource<SingleRound>(path, table);
  }
  std::string memory = kHeader;
  for (int id = 1; id <= 2; ++id) memory += roundRow(id, SingleRoundType::Memory, "100000", "100000");
  NSEntityFactory::createBySource<SingleRound>("Data/Tables/Single/MemoryClassicRound", memory);
  std::string present = "id\tcapType\tprMol\n编号\t类型\t概率\n";
  // Cap types 100 to 104 with equal weight: n = 3 writes the row 3, 102, 1.
  for (int n = 1; n <= 5; ++n) present += std::to_string(n) + "\t" + std::to_string(99 + n) + "\t1\n";
  NSEntityFactory::createBySource<PresentCaps>("Data/Tables/Test/RunPresentCaps", present);
}

void handOver(int round, SingleRoundType kind, SingleGameMode mode) {
  auto run = std::make_shared<SingleRoundData>();
  run->round = round;
  run->roundType = kind;
  run->difficulty = SingleRoundDifficulty::Easy;
  run->gameMode = mode;
  GameManager::current()->currentSingleRoundData = run;
}

// The condition is tested before each step and once more after the last, so a state reached on the
// final step still counts. A condition that is already true costs no step.
bool SingleRunDriver::runUntil(const std::function<bool()>& done, int maxSteps) {
  for (int i = 0; i < maxSteps; ++i) {
    if (done()) return true;
    engine_.step(step_);
    seconds_ += step_;
  }
  return done();
}

SingleGameManager* SingleRunDriver::waitForRound(engine::Handle<SingleGameManager> previous, int maxSteps) {
  SingleGameManager* found = nullptr;
  runUntil(
      [&] {
        SingleGameManager* gm = SingleGameManager::existing();
        if (!gm || gm == previous.get() || !gm->saveData) return false;
        found = gm;
        // A memory round keeps touch off until its start board is confirmed, so waiting for touch
        // here would run to the bound.
        return gm->touchEnable || gm->isMemoryRound();
      },
      maxSteps);
  // At the bound this may be a new manager that is not ready yet, as it is noted before touch is
  // tested.
  return found;
}

bool SingleRunDriver::playRound(SingleGameManager* gm, SingleBot& bot, RoundEnd& end, int maxMoves) {
  end = {gm->saveData->score, 0};
  const engine::Handle<SingleGameManager> round(gm);
  // Won: the hand-over names the next round (set in the same step as the goal banner opens).
  auto won = [&] {
    // The handle is tested before gm is read, as the manager may be gone. A replaced scene counts
    // as won, whatever replaced it.
    if (!round.get() || SingleGameManager::existing() != round.get()) return true;
    const auto& next = GameManager::current()->currentSingleRoundData;
    return next && next->round > gm->saveData->round;
  };
  for (int move = 0; move < maxMoves; ++move) {
    if (won()) return true;
    const auto swaps = bot.legalSwaps();
    if (swaps.empty()) return false;
    // Taking the move number modulo the list size varies the choice without random numbers: move 7
    // with 3 legal swaps takes index 1.
    bot.drag(swaps[static_cast<size_t>(move) % swaps.size()]);
    ++end.moves;
    // The round's manager is only read while it is still the scene's.
    runUntil(
        [&] {
          // Ends the wait before the score is read from a freed manager; the score from the step
          // before then stands.
          if (!round.get() || SingleGameManager::existing() != round.get()) return true;
          end.score = gm->saveData->score;
          return won() || (gm->touchEnable && gm->saveData->comboTimes == 0);
        },
        8000);
    if (won()) return true;
  }
  return false;
}

bool SingleRunDriver::playBonusRound(SingleGameManager* gm, int& pairs, int maxPairs) {
  pairs = 0;
  const engine::Handle<SingleGameManager> round(gm);
  BoardSingleRoundStartMemory* start = nullptr;
  runUntil(
      [&] {
        for (engine::SceneObject* root : engine_.roots())
          if ((start = root->getComponentInChildren<BoardSingleRoundStartMemory>(true))) return true;
        return false;
      },
      500);
  if (!start) return false;
  start->okClick();
  // Shown for 2 s, then turned face down column by column; touch comes with the last cell.
  if (!runUntil([&] { return !round.get() || gm->touchEnable; }, 2000) || !round.get()) return false;
  while (pairs < maxPairs) {
    if (!round.get() || gm->roundEnded()) break;
    // Collected anew for every pair, because matched caps leave the board and old pointers would
    // dangle.
    std::vector<SingleCap*> caps;
    gm->saveData->capDic.forEach([&caps](const std::string&, const engine::Handle<SingleCap>& h) {
      if (SingleCap* c = h.get()) caps.push_back(c);
    });
    SingleCap* a = nullptr;
    SingleCap* b = nullptr;
    // Finds the first two caps of one colour and stops both loops through b. With Red, Blue, Red
    // it takes indices 0 and 2.
    for (size_t i = 0; i < caps.size() && !b; ++i)
      for (size_t j = i + 1; j < caps.size() && !b; ++j)
        if (caps[i]->surfaceColor == caps[j]->surfaceColor) a = caps[i], b = caps[j];
    if (!b) break;
    // The step between the two flips can destroy the second cap, so it is held by handle and
    // looked up again.
    const engine::Handle<SingleCap> second(b);
    gm->flipCap(a);
    // The condition is never true, so this runs exactly one step.
    runUntil([] { return false; }, 1);
    if (!round.get()) break;
    if (SingleCap* c = second.get()) gm->flipCap(c);
    ++pairs;
    // Judged a moment after the second cap is up; the pair leaves and touch comes back.
    runUntil([&] { return !round.get() || gm->roundEnded() || (gm->touchEnable && gm->currentCheckedCapIndexer == 0); },
             500);
  }
  // Running out of pairs or reaching the bound is not enough: the round itself must have ended,
  // and then no live cap may remain.
  if (!round.get() || !gm->roundEnded()) return false;
  int left = 0;
  gm->saveData->capDic.forEach(
      [&left](const std::string&, const engine::Handle<SingleCap>& h) { left += h.get() != nullptr; });
  return left == 0;
}

}  // namespace singletest
