// The round save record: what it holds and in which order, what reads back,
// which records are refused whole, and the board items' cell locks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/items/RoundItemBase.h"
#include "board/pets/Pet.h"
#include "board/save/RoundSaveRecord.h"
#include "board/targets/TargetItems.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
using Json = nlohmann::ordered_json;

// A small board: a Letter piece, a plain piece, a grey, two pets on the first two cells and two targets.
void layFixture(BoardHarness& h) {
  // The fields get mostly different values, so that two members swapped in the record would show
  // up in the golden text.
  CoreGameManager& gm = h.buildScene();
  CapMatchData& d = *gm.saveData;
  d.round = 7;
  d.score = 120.f;
  d.currentWord = "AB";
  d.currentMoveCount = 3;
  d.currentRemovedCount = 9;
  d.comboTimes = 0;
  d.currentSteps = 17;
  d.reachParameter1 = "101,5|102,3";
  d.reachParameter2 = "0";
  h.loadBoard({{1, 0, CapType::Red, CapColor::Red, CapBonusType::Letter},
               {3, 0, CapType::Green, CapColor::Green, CapBonusType::None},
               {0, 1, CapType::Grey, CapColor::Grey, CapBonusType::None}});
  // The letter is set after loadBoard because the rows passed there carry none. The other two
  // pieces keep the default, which the record writes as an empty string and -1.
  h.at(1, 0)->indexChar = {u'A', 2};
  // In the playing array '*' stands for a letter still to collect, so here "AB" has its B and
  // lacks its A. The spawn array runs the other way: a completed word leaves it full of '*'.
  d.playingCharArray = {u'*', u'B'};
  d.currentWordSpawnArray = {u'A', u'*'};
  // Both pets stand on cells that hold a piece, because a record with a pet on an empty cell is
  // refused.
  for (CapPosition cell : {CapPosition{1, 0}, CapPosition{3, 0}}) {
    // Both are RoleMale although a resumed round gives a male and a female: the record keeps only
    // a pet's cell, so the class follows from its place in the list.
    auto* pet = engine::SceneObject::create("pet")->addComponent<RoleMale>();
    pet->pos = cell;
    d.pets.push_back(pet);
  }
  d.currentTargetDic.set(101, 5);
  d.currentTargetDic.set(102, 3);
}

// The text is compared as a whole, so member order, the ".0" of the score and the absence of
// spaces all count. The pieces stand in the order they were loaded, not sorted by cell: 1,0 then
// 3,0 then 0,1. The reading tests below also start from this text, so a change to the format has
// to be made here first.
const char* kGolden =
    R"({"score":120.0,"round":7,"currentWord":"AB","currentMoveCount":3,"currentRemovedCount":9,"allDuration":0,)"
    R"("roundPlayDuration":0,"comboTimes":0,"currentSteps":17,"reachParameter1":"101,5|102,3","reachParameter2":"0",)"
    R"("capDic":[{"type":100,"surfaceColor":100,"bonusType":7,"pos.x":1,"pos.y":0,"indexChar.c":"A","indexChar.i":2},)"
    R"({"type":101,"surfaceColor":101,"bonusType":0,"pos.x":3,"pos.y":0,"indexChar.c":"","indexChar.i":-1},)"
    R"({"type":201,"surfaceColor":201,"bonusType":0,"pos.x":0,"pos.y":1,"indexChar.c":"","indexChar.i":-1}],)"
    R"("playingCharArray":["*","B"],"currentWordSpawnArray":["A","*"],"pets":[{"pos.x":1,"pos.y":0},)"
    R"({"pos.x":3,"pos.y":0}],"currentTargetDic":[{"capColor":101,"colorCount":5},{"capColor":102,"colorCount":3}]})";

// A round of the fixture tables whose saved record is `text`, resumed in a fresh controller.
void resume(BoardHarness& h, const RoundFixture& f, const std::string& text) {
  // The record has to be stored under the fixture's round before loadGame, which looks it up
  // there. A text that breaks the record's form can be passed too, as storing it does not check
  // it.
  h.prepareRound(f, 1);
  BoardServices::saveRoundRecord(f.round, text);
  h.gm().loadGame();
}
}  // namespace

TEST(SaveRecordTest, RecordOfASmallBoardMatchesTheGoldenText) {
  BoardHarness h;
  layFixture(h);
  h.gm().saveGame();
  EXPECT_EQ(BoardServices::roundRecord(7), kGolden);
}

TEST(SaveRecordTest, RecordReadsBackIntoAFreshController) {
  // The table row repeats the record's round and goal text, so the resumed round and its row
  // agree.
  RoundFixture f;
  f.round = 7;
  f.roundType = RoundType::Specified;
  f.reachParameter1 = "101,5|102,3";
  BoardHarness h;
  resume(h, f, kGolden);
  CoreGameManager& gm = h.gm();
  CapMatchData& d = *gm.saveData;
  EXPECT_TRUE(gm.touchEnable);
  EXPECT_EQ(d.score, 120.f);
  EXPECT_EQ(d.currentSteps, 17);
  EXPECT_EQ(d.currentWord, "AB");
  // The order of the keys is the order of the record's pieces. This is an ASSERT because the lines
  // below dereference the pieces in these cells.
  ASSERT_EQ(h.keys(), (std::vector<std::string>{"1,0", "3,0", "0,1"}));
  EXPECT_EQ(h.at(1, 0)->bonusType, CapBonusType::Letter);
  EXPECT_EQ(h.at(1, 0)->indexChar, (IndexChar{u'A', 2}));
  // An empty letter with index -1 reads back as the default IndexChar.
  EXPECT_EQ(h.at(3, 0)->indexChar, IndexChar{});
  EXPECT_EQ(h.at(0, 1)->type, CapType::Grey);
  // This count is not a member of the record. It is rebuilt from the pieces while loading, and the
  // one grey piece gives 1.
  EXPECT_EQ(d.currentSpecifiedCapsDic.at(CapType::Grey), 1);
  EXPECT_EQ(d.playingCharArray, (std::vector<char16_t>{u'*', u'B'}));
  EXPECT_EQ(d.currentWordSpawnArray, (std::vector<char16_t>{u'A', u'*'}));
  ASSERT_EQ(d.pets.size(), 2u);
  // The record names no pet class: the first element becomes a RoleMale and the second a
  // RoleFemale, whatever was saved.
  EXPECT_NE(dynamic_cast<RoleMale*>(d.pets[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<RoleFemale*>(d.pets[1].get()), nullptr);
  // The link from a pet to its piece is made again from the cell, so the pieces have to exist
  // before the pets are placed.
  EXPECT_EQ(d.pets[1]->onCap.get(), h.at(3, 0));
  EXPECT_EQ(d.currentTargetDic.keys(), (std::vector<int>{101, 102}));
  // The resumed round has no fill: every piece stands in its cell at once, and the targets show.
  EXPECT_EQ(h.at(0, 1)->transform().localPosition(), gm.glPositionByCapPosition({0, 1}));
  EXPECT_EQ(gm.targetController->content_->transform().childCount(), 2);
  // What the record does not hold stays as constructed.
  EXPECT_EQ(d.currentTargetCount, 0);
  EXPECT_TRUE(d.currentRoundItemDic.empty());
}

TEST(SaveRecordTest, AWordCompletedButNotClearedGivesWayToANewWordOnResume) {
  RoundFixture f;
  f.round = 7;
  f.roundType = RoundType::Specified;
  f.reachParameter1 = "101,5|102,3";
  std::string text = kGolden;
  // Should the golden text change so that this part is no longer found, replace throws on the npos
  // position and the test fails instead of running on an unchanged record.
  const std::string open = R"("playingCharArray":["*","B"],"currentWordSpawnArray":["A","*"])";
  // This is the state of a completed word: both letters collected and none left to hand out.
  text.replace(text.find(open), open.size(), R"("playingCharArray":["A","B"],"currentWordSpawnArray":["*","*"])");
  BoardHarness h;
  resume(h, f, text);
  CoreGameManager& gm = h.gm();
  const CapMatchData& d = *gm.saveData;
  // With an empty word the count below would compare 0 with 0 and prove nothing.
  ASSERT_FALSE(d.currentWord.empty());
  EXPECT_FALSE(gm.isWordCompleted()) << "the new word has every letter still to collect";
  EXPECT_FALSE(gm.isWordAddCompleted()) << "and every letter still to hand out to new caps";
  EXPECT_EQ(std::count(d.playingCharArray.begin(), d.playingCharArray.end(), u'*'),
            static_cast<std::ptrdiff_t>(d.playingCharArray.size()));
  h.steps(1);  // the old word's slots go at the end of the frame
  EXPECT_EQ(gm.lettersController->transform().childCount(), static_cast<int>(d.playingCharArray.size()))
      << "the bar holds the new word's slots";
}

// Each case edits the golden record, resumes it and checks one result. The two score cases show
// that a half goes to the even neighbour: 2.5 becomes 2 while 3.5 becomes 4, where plain rounding
// up would give 3 and 4.
TEST(SaveRecordTest, WriteReadTable) {
  const struct {
    const char* name;
    std::function<void(Json&)> change;
    std::function<void(const CoreGameManager&)> check;
  } cases[] = {
      {"score 2.5 rounds to 2", [](Json& j) { j["score"] = 2.5; },
       [](const CoreGameManager& gm) { EXPECT_EQ(gm.saveData->score, 2.f); }},
      {"score 3.5 rounds to 4", [](Json& j) { j["score"] = 3.5; },
       [](const CoreGameManager& gm) { EXPECT_EQ(gm.saveData->score, 4.f); }},
      {"one pet element restores none",
       [](Json& j) {
         // Pets come back as a pair or not at all. The record itself is still accepted, as the
         // piece count checked in the loop shows.
         j["pets"] = Json::array({Json{{"pos.x", 1}, {"pos.y", 0}}});
       },
       [](const CoreGameManager& gm) { EXPECT_TRUE(gm.saveData->pets.empty()); }},
      {"no targets", [](Json& j) { j["currentTargetDic"] = Json::array(); },
       [](const CoreGameManager& gm) { EXPECT_TRUE(gm.saveData->currentTargetDic.empty()); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The text is parsed anew for each case, so one case's edit does not reach the next.
    Json j = Json::parse(kGolden);
    c.change(j);
    RoundFixture f;
    f.round = 7;
    BoardHarness h;
    resume(h, f, j.dump());
    // Three pieces on the board prove that the edited record was accepted; a refused one would
    // leave the board empty.
    EXPECT_EQ(h.keys().size(), 3u);
    c.check(h.gm());
  }
}

TEST(SaveRecordTest, GoalTextPairsSkipPartsWithoutAComma) {
  // The goal text is parsed on bare round data, with no scene or controller.
  CapMatchData d;
  d.reachParameter1 = "101,5|102,3|bad";
  d.initRoundTypeSpecified();
  EXPECT_EQ(d.currentTargetDic.keys(), (std::vector<int>{101, 102}));
  EXPECT_EQ(d.currentTargetDic.at(101), 5);
  EXPECT_EQ(d.currentTargetDic.at(102), 3);
}

// A record that is not of the record's form is refused whole, logged with the round, and loads as absent.
TEST(SaveRecordTest, RejectedRecordsLoadAsAbsent) {
  const struct {
    const char* name;
    // A case has either a change to the golden record or a whole text of its own, and leaves the
    // other null.
    std::function<void(Json&)> change;
    const char* text;
  } cases[] = {
      {"malformed text", nullptr, "{\"score\":1,"},
      {"not an object", nullptr, "[1,2]"},
      {"member missing", [](Json& j) { j.erase("currentSteps"); }, nullptr},
      {"member of the wrong type", [](Json& j) { j["round"] = "7"; }, nullptr},
      {"array of the wrong type", [](Json& j) { j["capDic"] = Json::object(); }, nullptr},
      {"kind without a class", [](Json& j) { j["capDic"][1]["type"] = 999; }, nullptr},
      {"cell off the board", [](Json& j) { j["capDic"][1]["pos.x"] = 8; }, nullptr},
      {"cell given twice", [](Json& j) { j["capDic"][1]["pos.x"] = 1; }, nullptr},
      {"piece field of the wrong type", [](Json& j) { j["capDic"][0]["indexChar.i"] = "2"; }, nullptr},
      {"letter piece without its letter", [](Json& j) { j["capDic"][0]["indexChar.c"] = ""; }, nullptr},
      {"word entry of two characters", [](Json& j) { j["playingCharArray"][0] = "AB"; }, nullptr},
      {"pet on an empty cell", [](Json& j) { j["pets"][1]["pos.y"] = 4; }, nullptr},
      {"target kind given twice", [](Json& j) { j["currentTargetDic"][1]["capColor"] = 101; }, nullptr},
      {"target count below 0", [](Json& j) { j["currentTargetDic"][1]["colorCount"] = -1; }, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Building a std::string from a null pointer is undefined, so a case without a text starts
    // from an empty one and gets its text from the changed record below.
    std::string text = c.text ? c.text : "";
    if (c.change) {
      Json j = Json::parse(kGolden);
      c.change(j);
      text = j.dump();
    }
    RoundFixture f;
    f.round = 7;
    BoardHarness h;
    // The capture has to exist before the resume, since the error is logged during the load.
    engine::LogCapture log;
    resume(h, f, text);
    EXPECT_TRUE(log.contains("round 7", engine::LogLevel::Error));
    // Some cases break only the last member, currentTargetDic, after valid pieces and pets. The
    // board is still empty, so the whole record is checked before any part of it is applied.
    EXPECT_TRUE(h.keys().empty());
    EXPECT_TRUE(h.gm().saveData->pets.empty());
    EXPECT_TRUE(h.gm().saveData->currentTargetDic.empty());
    EXPECT_EQ(h.gm().saveData->score, 0.f);
    // Touch comes on even after a refusal, as it does when there is no record.
    EXPECT_TRUE(h.gm().touchEnable);
  }
}

TEST(SaveRecordTest, AbsentRecordLeavesTheBoardEmptyWithTouchOn) {
  RoundFixture f;
  BoardHarness h;
  h.prepareRound(f, 1);
  engine::LogCapture log;
  h.gm().loadGame();
  EXPECT_TRUE(h.keys().empty());
  EXPECT_TRUE(h.gm().touchEnable);
  // Having no record is a normal case and is not logged as an error, unlike a refused one.
  EXPECT_FALSE(log.contains("saved round", engine::LogLevel::Error));
}

// The fill ends with a save except in the memory and arcade rounds.
TEST(SaveRecordTest, TheFillEndsWithASave) {
  const struct {
    RoundType type;
    bool saved;
  } cases[] = {{RoundType::AnyCap, true},
               {RoundType::Letter, true},
               {RoundType::Memory, false},
               {RoundType::ActivityMemory, false},
               {RoundType::ActivityArcade, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    RoundFixture f;
    f.roundType = c.type;
    BoardHarness h;
    // The cases share one round number, so a record left by an earlier case would make a round
    // that does not save look as if it had.
    engine::PreferenceStore::shared().deleteKey("GameData_" + std::to_string(f.round));
    h.startRound(f, 3);
    h.steps(200);
    const std::string text = BoardServices::roundRecord(f.round);
    EXPECT_EQ(!text.empty(), c.saved);
    if (c.saved) {
      // read gives back an empty result for a refused text and puts the reason in error, which the
      // assertion prints.
      std::string error;
      auto record = RoundSaveRecord::read(text, error);
      ASSERT_TRUE(record) << error;
      // A full board has 60 pieces. The steps still equal the table's value because no move has
      // been made.
      EXPECT_EQ(record->capDic.size(), 60u);
      EXPECT_EQ(record->currentSteps, f.steps);
    }
  }
}

// A saved round resumes in a fresh controller as the same board, without the fill.
TEST(SaveRecordTest, ASavedRoundResumesAsTheSameBoard) {
  RoundFixture f;
  f.bonusPr = 0.3f;
  std::map<std::string, int> kinds;
  std::string text;
  {
    // The first harness ends with this block, before the second is built, so only the kinds and
    // the record text pass from one round to the other.
    BoardHarness h;
    h.startRound(f, 11);
    ASSERT_TRUE(h.runUntilIdle());
    kinds = h.kinds();
    text = BoardServices::roundRecord(f.round);
  }
  BoardHarness h;
  resume(h, f, text);
  EXPECT_EQ(h.kinds(), kinds);
  // The end of the fill did not run, so the pieces came from the record and not from a new fill.
  EXPECT_FALSE(h.gm().onAddCapsEndExed);
  h.gm().saveGame();
  // Saving again gives the same text, which also covers what the kinds do not show, such as
  // letters, the score and the word arrays.
  EXPECT_EQ(BoardServices::roundRecord(f.round), text);
}

TEST(SaveRecordTest, CheckRoundItemLocksWithEveryKindButIce) {
  // The case with ice and a lock shows that the check looks past an item that does not lock.
  const struct {
    std::vector<RoundItemType> items;
    bool locked;
  } cases[] = {
      {{}, false},
      {{RoundItemType::RoundItemIce}, false},
      {{RoundItemType::RoundItemIce, RoundItemType::RoundItemLock}, true},
      {{RoundItemType::RoundItemLock}, true},
      {{RoundItemType::RoundItemLockCap}, true},
      {{RoundItemType::RoundItemLockSnow}, true},
      {{RoundItemType::RoundItemLockLayer3}, true},
  };
  BoardHarness h;
  h.buildScene();
  for (auto& c : cases) {
    SCOPED_TRACE(c.items.size());
    // The round data is new for each case, so items from an earlier case cannot lock the cell.
    CapMatchData d;
    std::vector<RoundItemBase*> list;
    for (RoundItemType t : c.items) {
      auto* item = engine::SceneObject::create("item")->addComponent<RoundItemBase>();
      item->LoadData("2,3", t);
      list.push_back(item);
    }
    // The first case leaves the key out altogether, so it tests a cell without an entry and not
    // one with an empty list.
    if (!list.empty()) d.currentRoundItemDic.set("2,3", list);
    EXPECT_EQ(d.checkRoundItem("2,3"), c.locked);
    EXPECT_FALSE(d.checkRoundItem("2,5"));
    for (RoundItemType t : c.items) {
      // Asked for a given kind, the check tells whether it is present and not whether it locks, so
      // ice is found here too.
      EXPECT_TRUE(d.checkRoundItem("2,3", t));
      EXPECT_EQ(d.getRoundItem("2,3", t)->roundItemType, t);
    }
    // None does not act as a wildcard: no item is returned even when the cell has some.
    EXPECT_EQ(d.getRoundItem("2,3", RoundItemType::None), nullptr);
  }
}
