// Memory rounds: the pairing of the filled board, the face-down sequence, the
// opening rule with its guards and timings, the runs of pairs and their points,
// and the memory activity's end, recorded once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/boards/PlaceholderBoard.h"
#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/hud/ActivityTimeText.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {

RoundFixture memoryFixture(RoundType t, std::string goal) {
  RoundFixture f;
  f.roundType = t;
  // The goal counts single caps, not pairs: "4" is reached after two pairs.
  f.reachParameter1 = std::move(goal);
  f.steps = 0;
  f.star1 = 100;
  f.star2 = 300;
  f.star3 = 600;
  f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}, {104, 1.f}, {105, 1.f}};
  return f;
}

// A started memory round with its own harness. The harness is a member, so it exists before the
// constructor body runs; gm points into it and must not be used after this object is gone.
struct MemoryRound {
  BoardHarness h;
  CoreGameManager* gm = nullptr;

  explicit MemoryRound(RoundType t = RoundType::Memory, std::string goal = "60", uint64_t seed = 3) {
    useBoardScreen();
    // Each round gets new player data, so results kept by an earlier one are not seen here.
    GameManager::current()->playerData = std::make_shared<PlayerData>();
    h.startRound(memoryFixture(t, std::move(goal)), seed);
    gm = &h.gm();
  }
  // Answers the memory activity's start board.
  bool confirmStart() {
    engine::SceneObject* obj = engine::SceneObject::find("BoardActivityRoundStartMemory");
    auto* board = obj ? obj->getComponent<PlaceholderBoard>() : nullptr;
    // False if the board was not found, lacks the component or did not take the answer, so callers
    // can assert on it.
    return board && board->answer("ok");
  }
  bool faceDown() {
    // Touch comes on with the last column turned, about 208 steps after the start. The limit of
    // 400 makes a round that never gets there return false instead of hanging.
    return h.engine().runUntil([this] { return gm->touchEnable; }, 400, kStep);
  }
  std::map<int, int> colourCounts() const {
    std::map<int, int> out;
    gm->saveData->capDic.forEach([&out](const std::string&, const engine::Handle<Cap>& c) {
      // Empty handles are skipped. A colour with no caps gets no entry, so reading it with at()
      // throws.
      if (c) out[static_cast<int>(c->surfaceColor)] += 1;
    });
    return out;
  }
  // Two caps of a colour still on the board (or two of different colours).
  std::pair<Cap*, Cap*> pick(bool sameColour) const {
    std::vector<Cap*> caps;
    gm->saveData->capDic.forEach([&caps](const std::string&, const engine::Handle<Cap>& c) {
      if (c && c->isEnableClick) caps.push_back(c.get());
    });
    // Takes the first fitting pair in dictionary order, which makes the choice repeatable for the
    // same board. If none fits, both pointers are null, and the callers do not check for that.
    for (Cap* a : caps)
      for (Cap* b : caps)
        if (a != b && (a->surfaceColor == b->surfaceColor) == sameColour) return {a, b};
    return {nullptr, nullptr};
  }
  // Opens two caps a frame apart and waits until the turn is over; the points it made.
  float openTwo(Cap* a, Cap* b) {
    const float before = gm->saveData->score;
    gm->flipCap(a);
    h.steps(1);
    gm->flipCap(b);
    // Judging takes about 12 steps and a wrong pair up to 12 more before touch returns, so 30
    // steps cover both outcomes.
    h.steps(30);
    return gm->saveData->score - before;
  }
  bool opened(const std::string& name) const {
    for (auto& r : GameManager::current()->boardRequests())
      if (r.typeName == name) return true;
    return false;
  }
  // Counts exact names since the log was last cleared, so "Audio/flip" does not include
  // "Audio/flip_first".
  int played(const std::string& clip) const {
    const auto clips = engine::AudioLog::clips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
  }
};

}  // namespace

TEST(MemoryRoundTest, PairingLeavesEveryColourEven) {
  {
    // The sample fill pairs itself.
    MemoryRound fresh;
    for (auto [colour, n] : fresh.colourCounts()) EXPECT_EQ(n % 2, 0) << colour;
  }
  // The first round is destroyed at the end of its block, before this one is built, so the two do
  // not share the current GameManager.
  MemoryRound m;
  // Red and Green 9 each, the other colours in even counts.
  std::vector<PieceSpec> pieces;
  const CapType kinds[] = {CapType::Red, CapType::Green, CapType::Blue, CapType::Yellow, CapType::Orange};
  const int counts[] = {9, 9, 14, 14, 14};
  int kind = 0, left = counts[0];
  // Even columns hold 7 cells (y 1 to 13) and odd ones 8 (y 0 to 14): 4 * 7 + 4 * 8 = 60, the sum
  // of the counts above.
  for (int x = 0; x <= 7; ++x)
    for (int y = x % 2 == 0 ? 1 : 0; y <= 14; y += 2) {
      pieces.push_back({x, y, kinds[kind], static_cast<CapColor>(static_cast<int>(kinds[kind]))});
      // The test on kind stops the last piece from reading past the end of counts.
      if (--left == 0 && kind < 4) left = counts[++kind];
    }
  ASSERT_EQ(pieces.size(), 60u);
  m.h.loadBoard(pieces);
  m.gm->addRoundCapsMemory();
  m.h.steps(2);
  EXPECT_EQ(m.gm->capsStartedCount, 60);
  const auto counts2 = m.colourCounts();
  // Two odd colours of 9 are evened out by one cap changing sides, giving 8 and 10. Either may
  // gain it, so the checks use the smaller and the larger count.
  const std::vector<int> redGreen{counts2.at(100), counts2.at(101)};
  EXPECT_EQ(*std::min_element(redGreen.begin(), redGreen.end()), 8);
  EXPECT_EQ(*std::max_element(redGreen.begin(), redGreen.end()), 10);
  for (auto [colour, n] : counts2) EXPECT_EQ(n % 2, 0) << colour;
  EXPECT_EQ(m.gm->saveData->capDic.size(), 60u);
}

TEST(MemoryRoundTest, TheBoardIsShownThenTurnedFaceDownColumnByColumn) {
  MemoryRound m;
  // Drops the sounds of the start, so the counts below cover the turning alone.
  engine::AudioLog::clear();
  std::map<int, int> columnFrame;  // column → frame its caps turned
  int touchFrame = -1;
  for (int frame = 1; frame <= 300 && touchFrame < 0; ++frame) {
    m.h.steps(1);
    m.gm->saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& c) {
      // Only the first frame of a column is kept; the state lasts, and later frames would
      // otherwise overwrite it.
      if (c && c->state == GameCharacterState::CapFlip && !columnFrame.count(c->pos.x)) columnFrame[c->pos.x] = frame;
    });
    if (m.gm->touchEnable) touchFrame = frame;
  }
  // Checked before the reads below, because operator[] would quietly add a missing column with
  // frame 0.
  ASSERT_EQ(columnFrame.size(), 8u);
  // More than 2 s of fixed steps pass first, then a column every 0.3 s.
  EXPECT_GE(columnFrame[0], 101);
  EXPECT_LE(columnFrame[0], 103);
  // A step is 0.02 s, so 0.3 s is 15 steps and column 7 turns 105 steps after column 0, give or
  // take one.
  for (int x = 1; x <= 7; ++x) EXPECT_NEAR(columnFrame[x] - columnFrame[0], 15 * x, 1) << x;
  EXPECT_EQ(touchFrame, columnFrame[7]) << "touch comes with the last cell";
  EXPECT_EQ(m.played("Audio/swap"), 8) << "one sound per column";
  EXPECT_EQ(m.played("Audio/flip"), 0);
  m.gm->saveData->capDic.forEach([](const std::string&, const engine::Handle<Cap>& c) {
    EXPECT_EQ(c->state, GameCharacterState::CapFlip) << c->pos.ToPosKey();
  });
}

TEST(MemoryRoundTest, TheActivityWaitsForItsStartBoardAndStartsTheClockFaceDown) {
  MemoryRound m(RoundType::ActivityMemory, "20");
  // A plain memory round is face down after about 208 steps, so after 300 it is the unanswered
  // board that holds this one back.
  m.h.steps(300);
  EXPECT_FALSE(m.gm->touchEnable) << "nothing turns before the start board is confirmed";
  EXPECT_FALSE(m.gm->activityTimeText->startime);
  EXPECT_FALSE(m.gm->btnHint->activeSelf());
  ASSERT_TRUE(m.confirmStart());
  ASSERT_TRUE(m.faceDown());
  EXPECT_TRUE(m.gm->activityTimeText->startime);
}

TEST(MemoryRoundTest, OpeningGuardsAndAWrongPair) {
  MemoryRound m;
  ASSERT_TRUE(m.faceDown());
  const auto [a, b] = m.pick(false);
  Cap* c = nullptr;
  // The pair is captured by copies under the same names because C++17 lambdas cannot capture
  // structured bindings directly.
  m.gm->saveData->capDic.forEach([&, a = a, b = b](const std::string&, const engine::Handle<Cap>& h) {
    if (!c && h.get() != a && h.get() != b) c = h.get();
  });
  m.gm->flipCap(a);
  m.h.steps(1);
  m.gm->flipCap(a);
  EXPECT_EQ(m.gm->currentCheckedCapIndexer, 1) << "the open cap again is ignored";
  // The tap path hands over to the opening in a memory round.
  b->selectClick();
  EXPECT_EQ(m.gm->currentCheckedCapIndexer, 2);
  m.gm->flipCap(c);
  EXPECT_EQ(m.gm->currentCheckedCapIndexer, 2) << "a third cap is ignored";
  EXPECT_NE(c->state, GameCharacterState::CapFlipBack);
  engine::AudioLog::clear();
  // b is judged 0.23 s after its tap: both turn face down, touch off.
  int judged = 0;
  while (b->state != GameCharacterState::CapFlipFast && judged < 40) {
    m.h.steps(1);
    ++judged;
  }
  // 0.23 s is 11.5 steps of 0.02 s, hence 12 with one step of tolerance.
  EXPECT_NEAR(judged, 12, 1);
  EXPECT_EQ(a->state, GameCharacterState::CapFlipFast);
  EXPECT_FALSE(m.gm->touchEnable);
  EXPECT_EQ(m.played("Audio/wrong"), 0);
  int wrong = 0;
  while (!m.gm->touchEnable && wrong < 40) {
    EXPECT_EQ(m.played("Audio/wrong"), 0) << "touch comes back with the wrong sound";
    m.h.steps(1);
    ++wrong;
  }
  // 0.2 s of action time; the sequence starts its call a step after the wait ends.
  EXPECT_GE(wrong, 10);
  EXPECT_LE(wrong, 12);
  EXPECT_EQ(m.played("Audio/wrong"), 1);
  // Back at zero, the next cap opened is the first of a new turn.
  EXPECT_EQ(m.gm->currentCheckedCapIndexer, 0);
  EXPECT_EQ(m.gm->saveData->comboTimes, 1);
  EXPECT_EQ(m.gm->saveData->capDic.size(), 60u);
}

TEST(MemoryRoundTest, RunsOfPairsScoreAsBatchesOfTwo) {
  MemoryRound m;
  ASSERT_TRUE(m.faceDown());
  std::vector<float> points;
  for (int i = 0; i < 4; ++i) {
    auto [a, b] = m.pick(true);
    points.push_back(m.openTwo(a, b));
  }
  // A run starts with two pairs at 6 points, then doubles. The wrong pair below earns nothing and
  // ends the run; the next one goes 6, 12, 24, without the second 6.
  EXPECT_EQ(points, (std::vector<float>{6, 6, 12, 24}));
  EXPECT_EQ(m.gm->saveData->capDic.size(), 52u) << "pairs leave without refill";
  EXPECT_EQ(m.gm->saveData->currentRemovedCount, 8);
  auto [x, y] = m.pick(false);
  EXPECT_EQ(m.openTwo(x, y), 0.f);
  points.clear();
  for (int i = 0; i < 3; ++i) {
    auto [a, b] = m.pick(true);
    points.push_back(m.openTwo(a, b));
  }
  EXPECT_EQ(points, (std::vector<float>{6, 12, 24}));
  // The longest run counts: four pairs before the wrong one, three after it.
  EXPECT_EQ(m.gm->maxCombos, 4);
  EXPECT_TRUE(BoardServices::roundRecord(m.gm->saveData->round).empty()) << "memory rounds are never saved";
}

TEST(MemoryRoundTest, TheActivityGoalIsRecordedOnceAndATimeUpRecordsNothing) {
  struct Case {
    const char* name;
    bool kept;    // a result of the round waits already
    bool timeUp;  // the clock runs out before the goal
  };
  for (const Case c :
       {Case{"goal", false, false}, Case{"goal with a kept result", true, false}, Case{"time up", false, true}}) {
    SCOPED_TRACE(c.name);
    MemoryRound m(RoundType::ActivityMemory, "4");
    // The reference belongs to this round's player data, so it is taken anew for each case.
    auto& pending = GameManager::current()->playerData->localActivityMemoryRoundDatas;
    const int round = m.gm->saveData->round;
    if (c.kept) pending[round] = 7.f;
    ASSERT_TRUE(m.confirmStart());
    ASSERT_TRUE(m.faceDown());
    if (c.timeUp) {
      m.gm->saveData->timeCount = 1;
      // 55 steps are 1.1 s, enough for the single second left to run out.
      m.h.steps(55);
      EXPECT_TRUE(m.opened("BoardRoundGameOver"));
      EXPECT_FALSE(pending.count(round));
      EXPECT_FALSE(m.gm->touchEnable);
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      auto [a, b] = m.pick(true);
      m.openTwo(a, b);
    }
    EXPECT_TRUE(m.opened("BoardRoundGoal"));
    ASSERT_TRUE(pending.count(round));
    // Two pairs make 6 + 6 = 12 points. A result already waiting is not overwritten, so 7 stays.
    EXPECT_FLOAT_EQ(pending.at(round), c.kept ? 7.f : 12.f);
    EXPECT_FALSE(m.gm->touchEnable);
    EXPECT_FALSE(m.gm->activityTimeText->startime);
    EXPECT_GT(GameManager::current()->playerData->localAchieveDatas.count(14), 0u);
    // The clock running out later ends nothing more.
    m.gm->doActivityMemoryRoundTimeup(false);
    EXPECT_FALSE(m.opened("BoardRoundGameOver"));
    // 56 caps are left, so a matching pair can still be found; the tap has no effect because the
    // round is over.
    auto [a, b] = m.pick(true);
    a->selectClick();
    EXPECT_EQ(m.gm->currentCheckedCapIndexer, 0) << "no tap after the end";
  }
}

TEST(MemoryRoundTest, AMemoryGoalAboveTheCapsOnTheBoardDoesNotStart) {
  // The full board has 60 cells, so 61 is the smallest goal that cannot be met. The start reports
  // it through setupError and leaves the board empty.
  MemoryRound m(RoundType::ActivityMemory, "61");
  EXPECT_NE(m.gm->setupError().find("61"), std::string::npos) << m.gm->setupError();
  EXPECT_EQ(m.gm->saveData->capDic.size(), 0u);
}
