// The memory bonus round: the pairing of the filled board, the turning face
// down column by column with the clock after the last column, the guards of
// turning a cap up, the judging of pairs with their counters, sounds and
// scores, the end on an empty board, the OK of the start board, taps through
// the pointer, and the refusal of a memory row whose present caps are not plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/net/ReplyRecords.h"
#include "board/core/MemoryPairs.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/actions/NSActions.h"
#include "single/banners/SingleBanners.h"
#include "single/bot/SingleBot.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleHud.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// A memory round whose fill has ended: the caps face up, touch off.
struct Memory {
  explicit Memory(uint64_t seed = 3) {
    f.kind = SingleRoundType::Memory;
    h.startRound(f, seed);
    h.steps(100);
  }
  SingleGameManager& gm() { return h.gm(); }
  // Lays exactly these caps, turns them face down and steps until play starts.
  void play(const std::vector<CapSpec>& caps) {
    h.loadBoard(caps);
    gm().startMemory();
    ASSERT_TRUE(h.engine().runUntil([this] { return gm().touchEnable; }, 400, kStep));
    engine::AudioLog::clear();
  }
  // Taps a cap and steps past its judgement (0.23 s of actions: 13 fixed steps).
  void open(SingleCap* c, int stepsAfter = 14) {
    c->selectClick();
    h.steps(stepsAfter);
  }
  SingleFixture f;
  SingleHarness h;
};

int clipCount(const std::string& clip) {
  const auto clips = engine::AudioLog::clips();
  return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

std::map<CapColor, int> colourCounts(const SingleGameManager& gm) {
  std::map<CapColor, int> n;
  for (auto& e : gm.saveData->capDic.entries())
    if (SingleCap* c = e.value.get()) ++n[c->surfaceColor];
  return n;
}

// Two caps of each of `pairs` colours in column order, from cell (0, 1) on.
std::vector<CapSpec> pairedCaps(const std::vector<CapType>& pairs) {
  std::vector<CapSpec> out;
  int x = 0, y = 1;
  for (CapType t : pairs)
    for (int k = 0; k < 2; ++k) {
      out.push_back({x, y, t});
      y += 2;
      if (y > 14) y = ++x % 2 == 0 ? 1 : 0;
    }
  return out;
}
}  // namespace

TEST(SingleMemoryTest, PairingLeavesEveryColourEvenAndRecoloursTheLaterUnpairedCap) {
  Memory m;
  // 60 cells in dictionary order: 44 in pairs of four colours, then 9 red, then 7 blue.
  std::vector<CapSpec> board = SingleHarness::backgroundBoard({});
  static constexpr CapType kEven[4] = {CapType::Green, CapType::Yellow, CapType::Orange, CapType::Pink};
  for (size_t i = 0; i < board.size(); ++i)
    board[i].type = i < 44 ? kEven[(i / 2) % 4] : i < 53 ? CapType::Red : CapType::Blue;
  m.h.loadBoard(board);
  const CapPosition firstRed = {board[44].x, board[44].y};
  const CapPosition firstBlue = {board[53].x, board[53].y};
  engine::Handle<SingleCap> oldRed(m.h.at(firstRed.x, firstRed.y));
  m.gm().addRoundCapsMemory();
  EXPECT_FALSE(m.gm().touchEnable);
  EXPECT_EQ(m.gm().capsStartedCount, 60);
  const auto counts = colourCounts(m.gm());
  for (auto [colour, n] : counts) EXPECT_EQ(n % 2, 0) << static_cast<int>(colour);
  EXPECT_EQ(counts.at(CapColor::Red), 8);
  EXPECT_EQ(counts.at(CapColor::Blue), 8);
  // The walk from the last cap leaves blue open first; red's unpaired cap takes blue.
  EXPECT_FALSE(oldRed);
  SingleCap* fresh = m.h.at(firstRed.x, firstRed.y);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->type, CapType::Blue);
  EXPECT_EQ(m.h.at(firstBlue.x, firstBlue.y)->surfaceColor, CapColor::Blue);
  EXPECT_EQ(m.gm().saveData->capDic.size(), 60u);
  // It drops into its cell as the cap it replaced did.
  m.h.steps(120);
  EXPECT_EQ(fresh->transform().localPosition().y, m.gm().glPositionByCapPosition(firstRed).y);
}

TEST(SingleMemoryTest, ABoardFilledForTheRoundIsPairedAndHandsOutNoLetters) {
  for (uint64_t seed : {1u, 2u, 5u, 8u}) {
    SCOPED_TRACE(seed);
    Memory m(seed);
    for (auto [colour, n] : colourCounts(m.gm())) EXPECT_EQ(n % 2, 0) << static_cast<int>(colour);
    EXPECT_EQ(m.gm().saveData->capDic.size(), 60u);
    EXPECT_TRUE(m.gm().saveData->currentWord.empty());
    EXPECT_FALSE(m.gm().touchEnable);
  }
}

TEST(SingleMemoryTest, CapsTurnDownByColumnsAndTheClockStartsAfterTheLast) {
  Memory m;
  SingleGameManager& gm = m.gm();
  ASSERT_EQ(gm.saveData->capDic.size(), 60u);
  engine::AudioLog::clear();
  gm.startMemory();
  std::map<int, int> turnedAt;  // column → step its bottom cap turned
  int touchAt = -1, clockAt = -1;
  for (int step = 1; step <= 250; ++step) {
    m.h.steps(1);
    for (int x = 0; x <= 7; ++x) {
      SingleCap* bottom = m.h.at(x, x % 2 == 0 ? 1 : 0);
      SingleCap* top = m.h.at(x, x % 2 == 0 ? 13 : 14);
      if (!turnedAt.count(x) && bottom->state == GameCharacterState::CapFlip) {
        turnedAt[x] = step;
        EXPECT_EQ(top->state, GameCharacterState::CapFlip) << "the whole column turns at once";
        if (x + 1 <= 7) {
          EXPECT_EQ(m.h.at(x + 1, x % 2)->state, GameCharacterState::CapIdle);
        }
      }
    }
    if (touchAt < 0 && gm.touchEnable) touchAt = step;
    if (clockAt < 0 && gm.singleTimeText->isCounting()) clockAt = step;
  }
  ASSERT_EQ(turnedAt.size(), 8u);
  // More than 2 s shown: the first fixed step past 2 s, then one column each 0.3 s.
  EXPECT_GT(turnedAt[0] * kStep, 2.f);
  EXPECT_LE(turnedAt[0] * kStep, 2.08f);
  for (int x = 1; x <= 7; ++x) EXPECT_NEAR((turnedAt[x] - turnedAt[0]) * kStep, 0.3f * x, 0.021f) << x;
  EXPECT_EQ(touchAt, turnedAt[7]);
  EXPECT_EQ(clockAt, turnedAt[7]);
  EXPECT_EQ(clipCount("Audio/swap"), 8);
  for (auto& e : gm.saveData->capDic.entries()) EXPECT_EQ(e.value->state, GameCharacterState::CapFlip) << e.key;
}

TEST(SingleMemoryTest, TheOkOfTheStartBoardTurnsTheCapsDown) {
  Memory m;
  auto* start = engine::SceneObject::find("BoardSingleRoundStartMemory");
  ASSERT_NE(start, nullptr);
  auto* board = start->getComponent<BoardSingleRoundStartMemory>();
  ASSERT_NE(board, nullptr);
  board->okClick();
  board->okClick();  // a second tap starts nothing more
  EXPECT_TRUE(m.h.engine().runUntil([&] { return m.gm().touchEnable; }, 250, kStep));
  EXPECT_TRUE(m.gm().singleTimeText->isCounting());
  EXPECT_EQ(m.h.at(7, 14)->state, GameCharacterState::CapFlip);
}

TEST(SingleMemoryTest, TurningUpIsRefusedForTheSameCapTheFirstCapAndAThirdCap) {
  Memory m;
  m.play(pairedCaps({CapType::Red, CapType::Green, CapType::Blue, CapType::Yellow}));
  SingleGameManager& gm = m.gm();
  SingleCap* r1 = m.h.at(0, 1);
  SingleCap* r2 = m.h.at(0, 3);
  SingleCap* g1 = m.h.at(0, 5);
  SingleCap* b1 = m.h.at(0, 9);
  struct Case {
    const char* name;
    std::function<void()> act;
    int indexer;
  };
  // Each case starts from the state the one before left.
  const std::vector<Case> cases = {
      {"the first tap turns the cap up", [&] { r1->selectClick(); }, 1},
      {"the same cap while it turns", [&] { r1->selectClick(); }, 1},
      {"the first cap again once it is up",
       [&] {
         m.h.steps(14);
         r1->selectClick();
       },
       1},
      {"a second cap", [&] { g1->selectClick(); }, 2},
      {"a third cap while two are up", [&] { b1->selectClick(); }, 2},
      {"the second pair's cap while the wrong pair turns back",
       [&] {
         m.h.steps(14);
         r2->selectClick();
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    EXPECT_EQ(gm.currentCheckedCapIndexer, c.indexer);
  }
  EXPECT_EQ(b1->state, GameCharacterState::CapFlip);
  EXPECT_EQ(r2->state, GameCharacterState::CapFlip);
  // The wrong pair takes the next tap 0.2 s after it started turning back.
  m.h.steps(8);
  EXPECT_FALSE(gm.touchEnable);
  m.h.steps(4);
  EXPECT_TRUE(gm.touchEnable);
  EXPECT_EQ(gm.currentCheckedCapIndexer, 0);
  EXPECT_EQ(clipCount("Audio/wrong"), 1);
  r2->selectClick();
  EXPECT_EQ(gm.currentCheckedCapIndexer, 1);
}

TEST(SingleMemoryTest, JudgingCountsStepsAndCombosAndScoresPairsWithTheComboFactor) {
  Memory m;
  m.play(pairedCaps({CapType::Red, CapType::Green, CapType::Blue, CapType::Yellow, CapType::Orange, CapType::Pink}));
  SingleGameManager& gm = m.gm();
  gm.saveData->score = 0.f;
  const int steps = gm.saveData->currentSteps;
  // Cells of each colour's two caps, in column order.
  auto cap = [&](int k) { return m.h.at(0, 1 + 2 * k); };
  std::vector<engine::Handle<SingleCap>> caps;
  for (int k = 0; k < 7; ++k) caps.emplace_back(cap(k));
  for (int k = 0; k < 5; ++k) caps.emplace_back(m.h.at(1, 2 * k));
  struct Turn {
    int a, b;  // indexes into caps
    bool same;
    int combo;
    float gain;
  };
  // Round 1 at Easy: a pair scores 2 × (1 + 2) × 1 = 6, doubled per combo from 2 on.
  const std::vector<Turn> turns = {
      {0, 1, true, 1, 6.f},  {2, 3, true, 2, 6.f}, {4, 5, true, 3, 12.f},
      {6, 8, false, 1, 0.f}, {6, 7, true, 2, 6.f}, {8, 9, true, 3, 12.f},
  };
  int tried = 0;
  for (const Turn& t : turns) {
    SCOPED_TRACE(tried);
    const float before = gm.saveData->score;
    const size_t capsBefore = gm.saveData->capDic.size();
    // Caps fall into the gaps: find each by its handle.
    m.open(caps[static_cast<size_t>(t.a)].get());
    EXPECT_EQ(gm.currentSelectCap.get(), caps[static_cast<size_t>(t.a)].get());
    EXPECT_EQ(gm.currentCheckedCap.get(), nullptr);
    m.open(caps[static_cast<size_t>(t.b)].get());
    ++tried;
    EXPECT_EQ(gm.saveData->currentSteps, steps - tried);
    EXPECT_EQ(gm.saveData->comboTimes, t.combo);
    EXPECT_EQ(gm.currentSelectCap.get(), nullptr);
    EXPECT_FLOAT_EQ(gm.saveData->score - before, t.gain);
    EXPECT_EQ(gm.saveData->capDic.size(), capsBefore - (t.same ? 2u : 0u));
    EXPECT_EQ(gm.touchEnable, t.same);
    if (!t.same) {
      m.h.steps(13);
      EXPECT_TRUE(gm.touchEnable);
      EXPECT_EQ(caps[static_cast<size_t>(t.a)]->state, GameCharacterState::CapFlipFast);
    }
    EXPECT_EQ(gm.currentCheckedCapIndexer, 0);
  }
  EXPECT_EQ(gm.maxCombos, 3);
  EXPECT_EQ(clipCount("Audio/wrong"), 1);
}

TEST(SingleMemoryTest, TheLastPairEndsTheRoundWithAchievement14AndNothingScoresAfterTheEnd) {
  Memory m;
  GameManager::current()->playerData = std::make_shared<PlayerData>();
  m.play(pairedCaps({CapType::Red, CapType::Green}));
  SingleGameManager& gm = m.gm();
  m.open(m.h.at(0, 1));
  m.open(m.h.at(0, 3));
  EXPECT_EQ(std::count(gm.boardsOpened.begin(), gm.boardsOpened.end(), "BoardSingleBonusRoundClear"), 0);
  m.open(m.h.at(0, 1));  // the green pair fell into the gaps
  m.open(m.h.at(0, 3), 1);
  m.h.steps(13);
  EXPECT_EQ(gm.saveData->capDic.size(), 0u);
  EXPECT_TRUE(gm.roundEnded());
  EXPECT_FALSE(gm.touchEnable);
  EXPECT_EQ(std::count(gm.boardsOpened.begin(), gm.boardsOpened.end(), "BoardSingleBonusRoundClear"), 1);
  EXPECT_FALSE(gm.singleTimeText->isCounting());
  auto& achieved = GameManager::current()->playerData->localAchieveDatas;
  ASSERT_TRUE(achieved.count(14));
  EXPECT_EQ(achieved[14]->progress, 1);
}

TEST(SingleMemoryTest, APairJudgedAfterTheTimeIsUpScoresNothing) {
  Memory t;
  t.play(pairedCaps({CapType::Red, CapType::Green}));
  SingleGameManager& tg = t.gm();
  t.open(t.h.at(0, 1));
  t.h.at(0, 3)->selectClick();
  tg.bonusRoundTimeup();
  const float score = tg.saveData->score;
  const int steps = tg.saveData->currentSteps;
  t.h.steps(20);
  EXPECT_FLOAT_EQ(tg.saveData->score, score);
  EXPECT_EQ(tg.saveData->currentSteps, steps);
  EXPECT_EQ(tg.saveData->capDic.size(), 4u);
  EXPECT_FALSE(tg.touchEnable);
}

TEST(SingleMemoryTest, APointerTapTurnsACapUpAndTwoTapsTakeAPair) {
  Memory m;
  m.play(pairedCaps({CapType::Red, CapType::Green}));
  SingleBot bot(m.h.engine(), 1);
  engine::Handle<SingleCap> a(m.h.at(0, 1)), b(m.h.at(0, 3));
  engine::EventSystem::shared().click(bot.screenOf({0, 1}));
  EXPECT_EQ(m.gm().currentCheckedCapIndexer, 1);
  m.h.steps(13);
  engine::EventSystem::shared().click(bot.screenOf({0, 3}));
  m.h.steps(13);
  EXPECT_EQ(m.gm().saveData->capDic.size(), 2u);
  m.h.steps(100);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST(SingleMemoryTest, AMemoryRowWithCapsThatAreNotPlainFailsItsSetUpNamingTheTable) {
  for (int kind : {200, 300, 305}) {
    SCOPED_TRACE(kind);
    SingleHarness h;
    SingleFixture f;
    f.kind = SingleRoundType::Memory;
    f.presentCaps = {{100, 1.f}, {101, 1.f}, {kind, 0.1f}};
    h.startRound(f, 1);
    EXPECT_FALSE(h.gm().roundStarted());
    EXPECT_NE(h.gm().setupError().find("\"Test/SinglePresentCaps\""), std::string::npos) << h.gm().setupError();
    EXPECT_NE(h.gm().setupError().find(std::to_string(kind)), std::string::npos);
    EXPECT_EQ(h.gm().saveData->capDic.size(), 0u);
    EXPECT_TRUE(h.gm().boardsOpened.empty());
  }
  // The same table plays in a run round.
  SingleHarness h;
  SingleFixture f;
  f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}, {200, 0.1f}};
  h.startRound(f, 1);
  EXPECT_TRUE(h.gm().roundStarted());
}

TEST(SingleMemoryTest, AWholeBoardIsClearedPairByPairThroughThePointer) {
  Memory m;
  SingleGameManager& gm = m.gm();
  gm.startMemory();
  ASSERT_TRUE(m.h.engine().runUntil([&] { return gm.touchEnable; }, 400, kStep));
  SingleBot bot(m.h.engine(), 1);
  // Ready for a pair: touch on, nothing up, no cap moving under the pointer.
  auto ready = [&] {
    if (gm.roundEnded()) return true;
    if (!gm.touchEnable || gm.currentCheckedCapIndexer != 0) return false;
    for (auto& e : gm.saveData->capDic.entries())
      if (TransformExtend::numberOfRunningActions(&e.value->transform()) > 0) return false;
    return true;
  };
  const int steps = gm.saveData->currentSteps;
  int pairs = 0;
  while (!gm.roundEnded() && pairs < 40) {
    ASSERT_TRUE(m.h.engine().runUntil(ready, 200, kStep));
    if (gm.roundEnded()) break;
    const auto caps = gm.saveData->capDic.entries();
    SingleCap* a = caps.front().value.get();
    SingleCap* b = nullptr;
    for (size_t k = 1; k < caps.size() && !b; ++k)
      if (caps[k].value->surfaceColor == a->surfaceColor) b = caps[k].value.get();
    ASSERT_NE(b, nullptr);
    engine::EventSystem::shared().click(bot.screenOf(a->pos));
    m.h.steps(14);
    engine::EventSystem::shared().click(bot.screenOf(b->pos));
    m.h.steps(14);
    ++pairs;
  }
  EXPECT_EQ(pairs, 30);
  EXPECT_EQ(gm.saveData->capDic.size(), 0u);
  EXPECT_EQ(gm.saveData->currentSteps, steps - 30);
  EXPECT_EQ(gm.saveData->comboTimes, 30);
  EXPECT_EQ(gm.boardsOpened.back(), "BoardSingleBonusRoundClear");
}

TEST(SingleMemoryTest, TheClockStartedByTheLastColumnEndsTheRoundAtZero) {
  Memory m;
  SingleGameManager& gm = m.gm();
  m.h.steps(200);  // no clock before OK
  EXPECT_EQ(gm.saveData->timeCount, 60);
  gm.startMemory();
  ASSERT_TRUE(m.h.engine().runUntil([&] { return gm.touchEnable; }, 400, kStep));
  EXPECT_EQ(gm.saveData->timeCount, 60);
  m.h.steps(50 * 59);
  EXPECT_FALSE(gm.roundEnded());
  EXPECT_TRUE(m.h.engine().runUntil([&] { return gm.roundEnded(); }, 120, kStep));
  EXPECT_EQ(gm.saveData->timeCount, 0);
  EXPECT_FALSE(gm.touchEnable);
  EXPECT_EQ(gm.boardsOpened.back(), "BoardSingleBonusRoundClear");
}
