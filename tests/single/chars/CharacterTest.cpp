// The puzzle characters of the single-player board: their frame tables, riding
// a scripted cap (a move, a removal with a replacement, a cap gone), the sleep
// clock with its tap and motion resets, the character cells of a round row
// with missing parts, the set-up refusing a row without valid cells, the
// fly-in of a puzzle round, the characters restored from a snapshot, and a
// meeting after a real cascade with the win jump.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameManager.h"
#include "app/records/RoundChapters.h"
#include "app/records/SingleRound.h"
#include "board/core/PuzzleCharacter.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"
#include "framework/actions/TransformExtend.h"
#include "framework/data/NSEntityFactory.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "single/SinglePet.h"
#include "single/SingleSnapshot.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
constexpr float kStandTop = 16.f;

// A puzzle row 1 of chapter 1 with the given character cells.
void loadPuzzleRow(const std::string& cells, int steps = 20) {
  NSEntityFactory::createBySource<PuzzleRoundBig>(PuzzleRoundBig::Source,
                                                  "id\tresId\tstartRound\tendRound\troundPath\n编号\t图片\t起始关\t结束"
                                                  "关\t关卡表\n1\t1\t1\t5\tSingle/PuzzleRound1\n");
  std::string row =
      "id\treachParameter1\treachParameter2\tsteps\tbonusPr\tstar1\tstar2\tstar3\tcapType\tpetCapPositions\t"
      "roundType\toutputGroupitemLevelId\tpresentCapPath\tspecifiedCapsPath\tspecifiedPositionsPath\thelpId\tcnMemo\t"
      "memo\n编号\t目标1\t目标2\t步数\t奖励\t星1\t星2\t星3\t类型\t宠物\t关卡类型\t产出\t出现\t指定\t位置\t帮助\t说明\t"
      "英文\n";
  row += "1\t0\t0\t" + std::to_string(steps) + "\t0\t16\t12\t8\t0\t" + cells +
         "\t5\t0\tTest/SinglePresentCaps\t0\t0\t0\t测试\ttest\n";
  NSEntityFactory::createBySource<SingleRound>("Data/Tables/Single/SinglePuzzleRound_1", row);
}

// Starts puzzle round 1 with these character cells.
void startPuzzle(SingleHarness& h, const std::string& cells, uint64_t seed = 3) {
  SingleFixture f;
  f.kind = SingleRoundType::Puzzle;
  h.prepareRound(f, seed);
  loadPuzzleRow(cells);
  h.gm().startGame();
}

bool near(engine::Vector3 a, engine::Vector3 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

engine::Vector3 standPoint(SingleCap* c) {
  const engine::Vector3 p = c->transform().localPosition();
  return {p.x, p.y + kStandTop, p.z};
}

// A settled classic board laid out exactly, and one character riding the cap of `cell`.
struct RideBoard {
  SingleHarness h;
  SinglePet* pet = nullptr;

  explicit RideBoard(CapPosition cell) {
    SingleFixture f;
    h.startRound(f, 5);
    EXPECT_TRUE(h.runUntilIdle());
    h.lay({});
    SingleGameManager& gm = h.gm();
    pet = SinglePet::create("SingleRoleMale", &gm.willRemovedLayer()->transform());
    pet->initData();
    pet->pos = cell;
    pet->onCap = gm.capAt(cell);
    pet->transform().setLocalPosition(gm.glPositionByCapPosition(cell));
    pet->startCheckPositon();
    gm.saveData->pets.emplace_back(pet);
    // The laid board has no move: no count may end the round under the test.
    gm.needCountMovesLeft = false;
  }
  SingleGameManager& gm() { return h.gm(); }
  engine::Vector3 cellPoint(int x, int y) { return gm().glPositionByCapPosition({x, y}); }
  // A new red cap entered under `cell`, standing at the point of `at`.
  SingleCap* newCap(CapPosition cell, CapPosition at) {
    SingleCap* c = gm().determineCreateCap(CapType::Red);
    c->setCapPosition(cell);
    c->transform().setLocalPosition(gm().glPositionByCapPosition(at));
    gm().addSafeDic(cell, c);
    return c;
  }
  void dropCell(CapPosition cell) {
    SingleCap* c = gm().capAt(cell);
    gm().removeSafeDic(cell);
    if (c) {
      if (SingleCapShadow* s = c->capShadow.get()) engine::SceneObject::destroyImmediate(&s->object());
      engine::SceneObject::destroyImmediate(&c->object());
    }
  }
  void moveCap(SingleCap* c, engine::Vector3 to, float seconds) {
    TransformExtend::runAction(&c->transform(), std::make_shared<NSMoveTo>(to, seconds));
  }
};

// Makes the round's row a puzzle row (taps then tell the characters).
void makePuzzleRow(SingleGameManager& gm) {
  auto row = std::make_shared<SingleRound>(*gm.currentSingleRound);
  row->roundType = SingleRoundType::Puzzle;
  gm.currentSingleRound = row;
}
}  // namespace

TEST(SingleCharacterTest, FrameTablesLoopAndAChangeToTheCurrentStateDoesNothing) {
  SingleHarness h;
  h.buildScene();
  SinglePet* male = SinglePet::create("SingleRoleMale", nullptr);
  SinglePet* female = SinglePet::create("SingleRoleFemale", nullptr);
  ASSERT_NE(male, nullptr);
  ASSERT_NE(female, nullptr);
  EXPECT_EQ(SinglePet::create("RoleMale", nullptr), nullptr);
  EXPECT_NE(dynamic_cast<SingleRoleMale*>(male), nullptr);
  EXPECT_NE(dynamic_cast<SingleRoleFemale*>(female), nullptr);
  male->initData();
  female->initData();
  EXPECT_EQ(male->getMCRoleStateArray(MCRoleState::Idle).size(), 74u);
  EXPECT_EQ(female->getMCRoleStateArray(MCRoleState::Idle).size(), 113u);
  EXPECT_EQ(male->getMCRoleStateArray(MCRoleState::Sad), std::vector<int>{13});
  EXPECT_EQ(female->getMCRoleStateArray(MCRoleState::Sad), (std::vector<int>{7, 8}));
  EXPECT_EQ(female->getMCRoleStateArray(MCRoleState::Jump), (std::vector<int>{14, 15, 16, 17, 18, 19}));
  EXPECT_FLOAT_EQ(male->getMCRoleStateDelayTime(MCRoleState::Idle), 0.12f);
  EXPECT_FLOAT_EQ(female->getMCRoleStateDelayTime(MCRoleState::Idle), 0.08f);
  EXPECT_FLOAT_EQ(male->getMCRoleStateDelayTime(MCRoleState::Unkown), 0.15f);
  EXPECT_EQ(male->sprites.size(), 20u);
  EXPECT_EQ(male->currentState, MCRoleState::Idle);

  // The jump of the female: six frames of 0.15 s, then the first again.
  female->changeState(MCRoleState::Jump);
  h.steps(1);
  EXPECT_EQ(female->CapImg_->sprite(), female->sprites[14]);
  int wrapped = 0;
  bool later = false;
  for (int i = 1; i < 80 && !wrapped; ++i) {
    h.steps(1);
    later = later || female->frameIndex > 1;
    if (later && female->frameIndex == 1 && female->CapImg_->sprite() == female->sprites[14]) wrapped = i;
  }
  EXPECT_GE(wrapped, 44);  // 6 frames of 0.15 s: about 45 steps of 0.02 s
  EXPECT_LE(wrapped, 50);

  // The same state again restarts nothing and stops no action.
  TransformExtend::runAction(&female->transform(), std::make_shared<NSMoveTo>(engine::Vector3{100.f, 0.f, 0.f}, 5.f));
  const int frame = female->frameIndex;
  female->changeState(MCRoleState::Jump);
  EXPECT_EQ(female->frameIndex, frame);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&female->transform()), 1);
  female->changeState(MCRoleState::Idle);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&female->transform()), 0);
  EXPECT_EQ(female->frameIndex, 0);
}

TEST(SingleCharacterTest, RidesAScriptedCapThatMovesAndTakesTheCapReplacingARemovedOne) {
  RideBoard b({2, 5});
  SinglePet* pet = b.pet;
  SingleCap* first = b.gm().capAt({2, 5});
  b.h.steps(1);
  EXPECT_TRUE(near(pet->transform().localPosition(), standPoint(first)));
  EXPECT_EQ(pet->currentState, MCRoleState::Idle);

  // The cap falls one cell: the character jumps (scaled), rides it down and lands.
  b.dropCell({2, 3});
  b.gm().changeCapPos({2, 3}, first);
  b.moveCap(first, b.cellPoint(2, 3), 0.2f);
  b.h.steps(1);
  EXPECT_EQ(pet->currentState, MCRoleState::Jump);
  EXPECT_FLOAT_EQ(pet->transform().localScale().x, 1.6f);
  EXPECT_TRUE(pet->isFlyCheck);
  EXPECT_FALSE(pet->currentFlyCapChanged);
  b.h.steps(3);
  EXPECT_TRUE(near(pet->transform().localPosition(), standPoint(first)));  // riding along
  EXPECT_EQ(pet->pos, CapPosition(2, 3));
  b.h.steps(12);
  EXPECT_EQ(pet->currentState, MCRoleState::Idle);
  EXPECT_FLOAT_EQ(pet->transform().localScale().x, 1.f);
  EXPECT_FALSE(pet->isFlyCheck);
  EXPECT_TRUE(near(pet->transform().localPosition(), standPoint(first)));

  // The cap is removed: it leaves the board while a cap from above falls into its cell.
  const engine::Vector3 before = pet->transform().localPosition();
  b.gm().removeSafeDic({2, 3});
  first->startAnimation(GameCharacterState::CapFallOff);
  b.moveCap(first, {600.f, -40.f, 0.f}, 0.5f);
  SingleCap* next = b.newCap({2, 3}, {2, 13});
  b.moveCap(next, b.cellPoint(2, 3), 0.5f);
  b.h.steps(1);
  EXPECT_EQ(pet->onCap.get(), next);
  EXPECT_EQ(pet->currentState, MCRoleState::Jump);
  EXPECT_TRUE(pet->currentFlyCapChanged);
  EXPECT_FLOAT_EQ(pet->transform().localScale().x, 1.6f);
  b.h.steps(15);
  EXPECT_TRUE(near(pet->transform().localPosition(), before));  // waits for the new cap
  EXPECT_EQ(pet->currentState, MCRoleState::Jump);
  b.h.steps(15);
  EXPECT_EQ(pet->currentState, MCRoleState::Idle);
  EXPECT_FLOAT_EQ(pet->transform().localScale().x, 1.f);
  b.h.steps(1);
  EXPECT_TRUE(near(pet->transform().localPosition(), standPoint(next)));

  // A cap gone altogether hands the character to the cap in its cell.
  b.dropCell({2, 3});
  SingleCap* third = b.newCap({2, 3}, {2, 3});
  b.h.steps(1);
  EXPECT_EQ(pet->onCap.get(), third);
  EXPECT_TRUE(near(pet->transform().localPosition(), standPoint(third)));
}

TEST(SingleCharacterTest, AWokenCharacterSleepsAgainTwentySecondsLater) {
  RideBoard b({3, 6});
  SinglePet* pet = b.pet;
  makePuzzleRow(b.gm());
  int steps = 0;
  while (pet->currentState != MCRoleState::Sleep && steps < 8000) {
    b.h.steps(1);
    ++steps;
  }
  ASSERT_EQ(pet->currentState, MCRoleState::Sleep);
  b.gm().capAt({3, 6})->selectClick();
  ASSERT_EQ(pet->currentState, MCRoleState::Idle);
  steps = 0;
  while (pet->currentState != MCRoleState::Sleep && steps < 8000) {
    b.h.steps(1);
    ++steps;
  }
  // More than 200 ticks of 0.1 s: asleep in the tick after the twentieth second.
  const float seconds = 0.02f * static_cast<float>(steps);
  EXPECT_GE(seconds, 20.f);
  EXPECT_LE(seconds, 20.1f + 1e-3f);
}

TEST(SingleCharacterTest, SleepsAfterMoreThan200TicksUntouchedAndUnmovedAndTapsAndMotionReset) {
  struct Case {
    const char* name;
    int tapAtTick;     // 0: no tap
    int moveEvery;     // ticks between two little trips of the cap; 0: none
    int movesUntil;    // tick of the last trip
    int asleepAtTick;  // the tick of the first Sleep
  } cases[] = {
      // The first tick takes the character's position, so its motion count starts a tick late.
      {"alone", 0, 0, 0, 202},
      {"tappedAt150", 150, 0, 0, 150 + 201},
      {"movedUntil400", 0, 100, 400, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RideBoard b({3, 6});
    SinglePet* pet = b.pet;
    SingleCap* cap = b.gm().capAt({3, 6});
    makePuzzleRow(b.gm());
    int tick = 0, firstSleep = 0, lastTrip = 0;
    int lastTimeIndexer = pet->timeIndexer;
    for (int step = 0; step < 8000 && !firstSleep; ++step) {
      b.h.steps(1);
      if (pet->timeIndexer != lastTimeIndexer) {
        ++tick;
        lastTimeIndexer = pet->timeIndexer;
        if (c.tapAtTick && tick == c.tapAtTick) {
          cap->selectClick();  // the board's tap on its cap
          lastTimeIndexer = pet->timeIndexer;
        }
        if (c.moveEvery && tick <= c.movesUntil && tick % c.moveEvery == 0) {
          const engine::Vector3 home = b.cellPoint(3, 6);
          TransformExtend::runActions(&cap->transform(),
                                      {std::make_shared<NSMoveTo>(home + engine::Vector3{0.f, 30.f, 0.f}, 0.1f),
                                       std::make_shared<NSMoveTo>(home, 0.1f)});
          lastTrip = tick;
        }
      }
      if (pet->currentState == MCRoleState::Sleep) firstSleep = tick;
    }
    if (c.asleepAtTick) {
      EXPECT_EQ(firstSleep, c.asleepAtTick);
    } else {
      // Motion kept it awake through the trips; it dozes off about 200 ticks after the last one.
      EXPECT_GT(firstSleep, lastTrip + 199);
      EXPECT_LT(firstSleep, lastTrip + 205);
    }
    EXPECT_TRUE(pet->zzSprite_->object().activeSelf());
    EXPECT_GT(TransformExtend::numberOfRunningActions(&pet->zzSprite_->transform()), 0);
    // A tap on its cap wakes it and starts its clock again.
    cap->selectClick();
    EXPECT_EQ(pet->currentState, MCRoleState::Idle);
    EXPECT_EQ(pet->timeIndexer, 0);
    EXPECT_FALSE(pet->zzSprite_->object().activeSelf());
  }
}

TEST(SingleCharacterTest, CharacterCellsOfARowWithMissingParts) {
  struct Case {
    const char* text;
    bool male, female;
  } cases[] = {
      {"1,4|5,8", true, true},   {"1,4|5,8|2,3", true, true}, {"1,4", false, false},  {"", false, false},
      {"|5,8", false, true},     {"1,4|", true, false},       {"1,4|5", true, false}, {"1,x|5,8", false, true},
      {"1,4,7|5,8", true, true}, {" 1,4|5,8", false, true},
  };
  for (const Case& c : cases) {
    const auto cells = boardcore::characterCells(c.text);
    EXPECT_EQ(cells[0].has_value(), c.male) << '"' << c.text << '"';
    EXPECT_EQ(cells[1].has_value(), c.female) << '"' << c.text << '"';
  }
  EXPECT_EQ(*boardcore::characterCells("1,4|5,8")[1], CapPosition(5, 8));

  // A row whose cells are missing or hold no cap is refused, naming the row.
  struct Refused {
    const char* text;
    const char* why;
  } refused[] = {{"1,4", "no cell for the male"},
                 {"1,4|", "no cell for the female"},
                 {"1,3|5,8", "puts the male on 1,3, which holds no cap"},
                 {"1,4|9,8", "puts the female on 9,8"}};
  for (const Refused& r : refused) {
    SingleHarness h;
    startPuzzle(h, r.text);
    EXPECT_FALSE(h.gm().roundStarted()) << r.text;
    EXPECT_NE(h.gm().setupError().find("the puzzle round 1 of \"Data/Tables/Single/SinglePuzzleRound_1\""),
              std::string::npos)
        << h.gm().setupError();
    EXPECT_NE(h.gm().setupError().find(r.why), std::string::npos) << h.gm().setupError();
    EXPECT_TRUE(h.gm().saveData->capDic.empty());
  }
}

TEST(SingleCharacterTest, APuzzleRoundFliesBothInFromTheTopCornersOntoTheirCaps) {
  SingleHarness h;
  startPuzzle(h, "1,4|6,9");
  ASSERT_TRUE(h.gm().roundStarted()) << h.gm().setupError();
  ASSERT_TRUE(h.engine().runUntil([&] { return h.gm().saveData->pets.size() == 2; }, 2000, kStep));
  SinglePet* male = h.gm().saveData->pets[0].get();
  SinglePet* female = h.gm().saveData->pets[1].get();
  EXPECT_NE(dynamic_cast<SingleRoleMale*>(male), nullptr);
  EXPECT_NE(dynamic_cast<SingleRoleFemale*>(female), nullptr);
  EXPECT_EQ(&male->transform().parent()->object(), h.gm().willRemovedLayer());
  const float H = static_cast<float>(engine::Device::screenHeight());
  const float W = static_cast<float>(engine::Device::screenWidth());
  // Flying in: scaled up, jumping, from (0, H + 100) and (W, H + 100).
  EXPECT_EQ(male->currentState, MCRoleState::Jump);
  EXPECT_GT(male->transform().localScale().x, 1.5f);
  EXPECT_LT(male->transform().localPosition().x, h.gm().glPositionByCapPosition({1, 4}).x);
  EXPECT_GT(male->transform().localPosition().y, H);
  EXPECT_GT(female->transform().localPosition().x, W - 100.f);
  h.steps(52);  // the 1 s flight
  for (auto [pet, cell] : {std::pair{male, CapPosition{1, 4}}, std::pair{female, CapPosition{6, 9}}}) {
    EXPECT_EQ(pet->currentState, MCRoleState::Idle);
    EXPECT_FLOAT_EQ(pet->transform().localScale().x, 1.f);
    EXPECT_EQ(pet->onCap.get(), h.at(cell.x, cell.y));
    EXPECT_TRUE(pet->isStartCheckPositon);
    EXPECT_TRUE(near(pet->transform().localPosition(), standPoint(h.at(cell.x, cell.y))));
  }
  EXPECT_TRUE(h.gm().touchEnable);
}

TEST(SingleCharacterTest, CharactersComeBackFromASnapshotOnTheirCellsAndRide) {
  SingleHarness h;
  SingleFixture f;
  h.startRound(f, 4);
  ASSERT_TRUE(h.runUntilIdle());
  auto json = SingleSnapshot::write(*h.gm().saveData);
  json["pets"] = nlohmann::ordered_json::parse(R"([{"pos.x":2,"pos.y":5},{"pos.x":5,"pos.y":8}])");
  const std::string key = SingleSnapshot::key(SingleRoundType::Classic, SingleGameMode::Single);
  engine::PreferenceStore::shared().setString(key, json.dump());
  h.gm().loadGameData(SingleRoundType::Classic, SingleGameMode::Single);
  ASSERT_EQ(h.gm().saveData->pets.size(), 2u);
  SinglePet* male = h.gm().saveData->pets[0].get();
  SinglePet* female = h.gm().saveData->pets[1].get();
  EXPECT_NE(dynamic_cast<SingleRoleMale*>(male), nullptr);
  EXPECT_NE(dynamic_cast<SingleRoleFemale*>(female), nullptr);
  EXPECT_EQ(female->sprites.size(), 20u);
  EXPECT_TRUE(near(male->transform().localPosition(), h.gm().glPositionByCapPosition({2, 5})));
  h.steps(1);
  EXPECT_TRUE(near(male->transform().localPosition(), standPoint(h.at(2, 5))));
  EXPECT_TRUE(near(female->transform().localPosition(), standPoint(h.at(5, 8))));
  EXPECT_EQ(male->currentState, MCRoleState::Idle);
  engine::PreferenceStore::shared().deleteKey(key);
}

TEST(SingleCharacterTest, ACascadeBringsThemTogetherAndTheyJumpOffTheScreen) {
  SingleHarness h;
  startPuzzle(h, "2,5|2,9");
  ASSERT_TRUE(h.runUntilIdle());
  h.steps(60);
  SingleGameManager& gm = h.gm();
  ASSERT_EQ(gm.saveData->pets.size(), 2u);
  // The female's cap falls into (2,7), the male's neighbour, when the line (1,8) (2,7) (3,6) goes.
  h.lay({{1, 8, CapType::Red}, {2, 7, CapType::Red}, {3, 6, CapType::Red}});
  SinglePet* male = gm.saveData->pets[0].get();
  SinglePet* female = gm.saveData->pets[1].get();
  h.steps(2);
  EXPECT_EQ(male->onCap.get(), h.at(2, 5));  // the laid board's caps replace the gone ones
  EXPECT_EQ(female->onCap.get(), h.at(2, 9));
  EXPECT_FALSE(gm.petsMeet());
  SingleCap* herCap = h.at(2, 9);
  gm.checkSameCap(h.at(2, 7));
  ASSERT_TRUE(h.engine().runUntil([&] { return gm.roundEnded(); }, 2000, kStep));
  EXPECT_EQ(female->onCap.get(), herCap);
  EXPECT_EQ(female->pos, CapPosition(2, 7));
  EXPECT_TRUE(gm.petsMeet());
  for (SinglePet* pet : {male, female}) {
    EXPECT_EQ(pet->currentState, MCRoleState::Jump);
    EXPECT_FALSE(pet->isStartCheckPositon);
  }
  const engine::Vector3 from = male->transform().localPosition();
  h.steps(60);
  const engine::Vector3 to = male->transform().localPosition();
  EXPECT_GT(to.x, from.x);
  EXPECT_GT(to.y, from.y);
  h.steps(60);
  EXPECT_GT(male->transform().localPosition().y, static_cast<float>(engine::Device::screenHeight()));
  EXPECT_NE(std::find(gm.boardsOpened.begin(), gm.boardsOpened.end(), "BoardSinglePuzzleRoundGoal.Succeed"),
            gm.boardsOpened.end());
}

TEST(SingleCharacterTest, EveryShippedPuzzleRowPutsBothCharactersOnCellsOfTheBoard) {
  SingleHarness h;
  int rows = 0;
  for (const auto& chapter : NSEntityFactory::createBySource<PuzzleRoundBig>(PuzzleRoundBig::Source)) {
    const std::string table = "Data/Tables/Single/SinglePuzzleRound_" + std::to_string(chapter->id());
    std::vector<std::shared_ptr<SingleRound>> rounds;
    try {
      rounds = NSEntityFactory::createBySource<SingleRound>(table);
    } catch (const std::exception&) {
      continue;  // a chapter without its table of rounds
    }
    for (const auto& row : rounds) {
      const auto cells = boardcore::characterCells(row->petCapPositions);
      for (const auto& cell : cells) {
        ASSERT_TRUE(cell) << table << " row " << row->id() << ": \"" << row->petCapPositions << '"';
        EXPECT_TRUE(cell->isOnBoard()) << table << " row " << row->id() << ": " << cell->ToPosKey();
      }
      ++rows;
    }
  }
  EXPECT_GE(rows, 5);
}
