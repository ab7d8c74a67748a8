// The moves count and the hint on boards resumed from save records, and when
// the count runs on the headless clock.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/items/RoundItemBase.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
using Json = nlohmann::ordered_json;

PieceSpec piece(int x, int y, int kind) {
  PieceSpec p;
  p.x = x;
  p.y = y;
  p.type = static_cast<CapType>(kind);
  p.colour = static_cast<CapColor>(kind);
  return p;
}

// A save record holding exactly these pieces, in this dictionary order.
std::string recordOf(int round, const std::vector<PieceSpec>& pieces) {
  Json caps = Json::array();
  for (const PieceSpec& p : pieces)
    caps.push_back(Json{{"type", static_cast<int>(p.type)},
                        {"surfaceColor", static_cast<int>(p.colour)},
                        {"bonusType", 0},
                        {"pos.x", p.x},
                        {"pos.y", p.y},
                        {"indexChar.c", ""},
                        {"indexChar.i", -1}});
  return Json{{"score", 0},
              {"round", round},
              {"currentWord", ""},
              {"currentMoveCount", 0},
              {"currentRemovedCount", 0},
              {"allDuration", 0},
              {"roundPlayDuration", 0},
              {"comboTimes", 0},
              {"currentSteps", 20},
              {"reachParameter1", "30"},
              {"reachParameter2", "0"},
              {"capDic", caps},
              {"playingCharArray", Json::array()},
              {"currentWordSpawnArray", Json::array()},
              {"pets", Json::array()},
              {"currentTargetDic", Json::array()}}
      .dump();
}

// A resumed round of the fixture tables holding `pieces`.
struct ResumedBoard {
  explicit ResumedBoard(const std::vector<PieceSpec>& pieces) {
    RoundFixture f;
    h.prepareRound(f, 1);
    BoardServices::saveRoundRecord(f.round, recordOf(f.round, pieces));
    h.gm().loadGame();
    engine::AudioLog::clear();
  }
  // Runs the count as the controller does and answers its result.
  int count() {
    gm().startTask(gm().countMovesLeft());
    return gm().possibleMoves;
  }
  CoreGameManager& gm() { return h.gm(); }
  std::vector<Cap*> hintPieces() {
    std::vector<Cap*> out;
    for (auto& c : gm().lastHintCaps) out.push_back(c.get());
    return out;
  }
  bool noMoveAsked() const {
    const auto& asked = GameManager::current()->boardRequests();
    return std::any_of(asked.begin(), asked.end(), [](const auto& r) { return r.typeName == "BoardNoMoveConfirm"; });
  }
  BoardHarness h;
};

std::vector<std::string> sounds() { return engine::AudioLog::clips(); }

// Two reds under a cell whose swap with a red neighbour would make a line N-S through (0,1), (0,3), (0,5).
std::vector<PieceSpec> lineBySwapAt(int partnerKind) {
  return {piece(0, 1, 100), piece(0, 3, 100), piece(0, 5, partnerKind), piece(1, 6, 100)};
}
}  // namespace

TEST(MovesCountTest, OnlyAGreyOrBlockerPartnerCountsNothing) {
  for (int partner : {201, 205}) {
    SCOPED_TRACE(partner);
    ResumedBoard b(lineBySwapAt(partner));
    EXPECT_EQ(b.count(), 0);
    EXPECT_TRUE(b.noMoveAsked());
    EXPECT_TRUE(b.gm().lastHintCaps.empty());
    EXPECT_FALSE(b.gm().needCountMovesLeft);
    EXPECT_FALSE(b.gm().isAsyncOperating);
  }
}

TEST(MovesCountTest, OneSwapCountsOnceAndIsTheHint) {
  ResumedBoard b(lineBySwapAt(101));
  EXPECT_EQ(b.count(), 1);
  EXPECT_FALSE(b.noMoveAsked());
  EXPECT_EQ(b.hintPieces(), (std::vector<Cap*>{b.h.at(0, 5), b.h.at(1, 6)}));
  b.gm().hint();
  EXPECT_EQ(sounds(), std::vector<std::string>{"Audio/hint"});
  EXPECT_GT(TransformExtend::numberOfRunningActions(&b.h.at(0, 5)->CapImg_->transform()), 0);
  EXPECT_GT(TransformExtend::numberOfRunningActions(&b.h.at(1, 6)->CapImg_->transform()), 0);
}

TEST(MovesCountTest, ALoneSpecialCountsOneAndIsTheHint) {
  ResumedBoard b({piece(0, 1, 100), piece(2, 5, 101), piece(4, 9, 305)});
  EXPECT_EQ(b.count(), 1);
  EXPECT_EQ(b.hintPieces(), std::vector<Cap*>{b.h.at(4, 9)});
  b.gm().hint();
  EXPECT_EQ(sounds(), std::vector<std::string>{"Audio/hint"});
}

TEST(MovesCountTest, AMoveUnderALockCountsButIsNotOffered) {
  ResumedBoard b(lineBySwapAt(101));
  auto* lock = engine::SceneObject::create("lock")->addComponent<RoundItemBase>();
  lock->LoadData("1,6", RoundItemType::RoundItemLock);
  b.gm().saveData->currentRoundItemDic.set("1,6", {lock});
  EXPECT_EQ(b.count(), 1);
  EXPECT_FALSE(b.noMoveAsked());
  EXPECT_TRUE(b.gm().lastHintCaps.empty());
  b.gm().hint();
  EXPECT_EQ(sounds(), std::vector<std::string>{"Audio/wrong"});
}

// The hint is the last unlocked swap in dictionary order; a special is the hint only before any swap.
TEST(MovesCountTest, TheLaterSwapIsTheHintAlsoAfterASpecial) {
  // A second line by swap on the right: (7,0), (7,2) blue, (7,4) green, (6,5) blue.
  const std::vector<PieceSpec> right = {piece(7, 0, 102), piece(7, 2, 102), piece(7, 4, 101), piece(6, 5, 102)};
  const struct {
    const char* name;
    bool specialFirst;
    bool specialLast;
  } cases[] = {{"two swaps", false, false}, {"special first", true, false}, {"special last", false, true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PieceSpec> pieces;
    if (c.specialFirst) pieces.push_back(piece(4, 13, 301));
    for (auto& p : lineBySwapAt(101)) pieces.push_back(p);
    for (auto& p : right) pieces.push_back(p);
    if (c.specialLast) pieces.push_back(piece(4, 13, 301));
    ResumedBoard b(pieces);
    EXPECT_EQ(b.count(), c.specialFirst || c.specialLast ? 3 : 2);
    EXPECT_EQ(b.hintPieces(), (std::vector<Cap*>{b.h.at(7, 4), b.h.at(6, 5)}));
  }
}

TEST(MovesCountTest, TheHintIsRefusedOnceItsPieceHasMoved) {
  ResumedBoard b(lineBySwapAt(101));
  ASSERT_EQ(b.count(), 1);
  Cap* p = b.h.at(0, 5);
  Cap* q = b.h.at(1, 6);
  b.gm().changeCapPos({1, 6}, p);
  b.gm().changeCapPos({0, 5}, q);
  b.gm().hint();
  EXPECT_EQ(sounds(), std::vector<std::string>{"Audio/wrong"});
  engine::AudioLog::clear();
  b.gm().isAsyncOperating = true;  // a running count refuses too
  b.gm().changeCapPos({0, 5}, p);
  b.gm().changeCapPos({1, 6}, q);
  b.gm().hint();
  EXPECT_EQ(sounds(), std::vector<std::string>{"Audio/wrong"});
}

// The count starts after a frame at most once a second, only on a settled board with touch on.
TEST(MovesCountCadenceTest, NeverDuringAMoveAtMostOnceASecond) {
  RoundFixture f;
  BoardHarness h;
  h.startRound(f, 5);
  CoreGameManager& gm = h.gm();
  // The fill: touch is off for its 1.27 s, so the due count waits.
  while (!gm.onAddCapsEndExed) {
    h.steps(1);
    if (!gm.onAddCapsEndExed) {
      EXPECT_TRUE(gm.needCountMovesLeft);
    }
  }
  const bool counted = h.engine().runUntil([&] { return !gm.needCountMovesLeft; }, 60, kStep);
  EXPECT_TRUE(counted);
  EXPECT_GT(gm.possibleMoves, 0);
  // Due again: not before the second has run out since the last check.
  gm.needCountMovesLeft = true;
  h.steps(45);
  EXPECT_TRUE(gm.needCountMovesLeft);
  h.steps(10);
  EXPECT_FALSE(gm.needCountMovesLeft);
  // While touch is off (a swap or a cascade) or a combo runs, nothing starts; it stays due.
  gm.needCountMovesLeft = true;
  gm.touchEnable = false;
  h.steps(120);
  EXPECT_TRUE(gm.needCountMovesLeft);
  gm.touchEnable = true;
  gm.saveData->comboTimes = 1;
  h.steps(120);
  EXPECT_TRUE(gm.needCountMovesLeft);
  gm.saveData->comboTimes = 0;
  h.steps(55);
  EXPECT_FALSE(gm.needCountMovesLeft);
}
