// The single round snapshot: its key, the member order, the score's rounding,
// the letter members, the round trip through the store, and the texts the
// reader refuses whole (record, board and stored text left as they were).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "single/SingleSnapshot.h"
#include "support/SingleHarness.h"

using namespace singletest;
using Json = nlohmann::ordered_json;

namespace {
// The key for Classic and Single, the kind and mode that twoCaps() holds as 1 and 2, so its text
// can be stored here and loaded back.
const std::string kKey = "SingleGameData_Classic_Single";

// A valid snapshot that the tests compare with or damage one part at a time. The ordered JSON type
// keeps members as written, so comparing dumps checks their order too. The second cap is a letter
// cap with slot 2 of "CAP"; the plain cap carries an empty letter and slot -1.
Json twoCaps() {
  return Json::parse(R"({"score":1234,"round":3,"difficulty":2,"roundType":1,"gameMode":2,"currentWord":"CAP",
    "currentMoveCount":4,"currentRemovedCount":12,"allDuration":0,"roundPlayDuration":0,"comboTimes":0,
    "currentSteps":21,"reachParameter1":"60","reachParameter2":"13","timeCount":60,
    "capDic":[{"type":100,"surfaceColor":100,"bonusType":0,"pos.x":1,"pos.y":0,"indexChar.c":"","indexChar.i":-1},
              {"type":101,"surfaceColor":101,"bonusType":7,"pos.x":3,"pos.y":0,"indexChar.c":"P","indexChar.i":2}],
    "playingCharArray":["*","A","*"],"currentWordSpawnArray":["C","*","*"],"pets":[]})");
}
}  // namespace

TEST(SingleSnapshotTest, KeysByKindAndMode) {
  EXPECT_EQ(SingleSnapshot::key(SingleRoundType::Classic, SingleGameMode::Single), kKey);
  EXPECT_EQ(SingleSnapshot::key(SingleRoundType::Survival, SingleGameMode::Activity),
            "SingleGameData_Survival_Activity");
  EXPECT_NE(SingleSnapshot::key(SingleRoundType::Arcade, SingleGameMode::Single), kKey);
}

TEST(SingleSnapshotTest, ScoresRoundHalvesToEven) {
  struct Case {
    float score;
    long long written;
  };
  // A float holds these halves exactly, so they are true ties: 1234.5 goes down to 1234 and 1235.5
  // up to 1236, both even.
  for (const Case& c : {Case{1234.5f, 1234}, Case{1235.5f, 1236}, Case{0.4f, 0}, Case{-2.5f, -2}})
    EXPECT_EQ(SingleSnapshot::roundedScore(c.score), c.written) << c.score;
}

TEST(SingleSnapshotTest, WritesTheMembersInOrderWithLetterMembersOnlyForLetterCaps) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.loadBoard({{1, 0, CapType::Red}, {3, 0, CapType::Green, CapBonusType::Letter}});
  h.at(3, 0)->indexChar = {u'P', 2};
  SingleCapMatchData& d = *gm.saveData;
  // Written as 1234, the even neighbour, which is the score in twoCaps().
  d.score = 1234.5f;
  d.round = 3;
  d.difficulty = SingleRoundDifficulty::Medium;
  d.roundType = SingleRoundType::Classic;
  d.gameMode = SingleGameMode::Single;
  d.currentWord = "CAP";
  d.currentMoveCount = 4;
  d.currentRemovedCount = 12;
  d.currentSteps = 21;
  d.reachParameter1 = "60";
  d.reachParameter2 = "13";
  d.playingCharArray = {u'*', u'A', u'*'};
  d.currentWordSpawnArray = {u'C', u'*', u'*'};
  gm.saveGame();
  // Members not set above, such as comboTimes, must also come out as twoCaps() has them, since the
  // whole text is compared.
  EXPECT_EQ(engine::PreferenceStore::shared().getString(kKey), twoCaps().dump());
}

TEST(SingleSnapshotTest, ARoundTripRebuildsTheSameBoard) {
  SingleHarness h;
  SingleFixture f;
  f.bonusPr = 0.5f;
  h.startRound(f, 7);
  // The board has to come to rest first, so that the names and cells noted below are those the
  // snapshot holds.
  ASSERT_TRUE(h.runUntilIdle());
  SingleGameManager& gm = h.gm();
  // 5000000000 is 9765625 × 512, which a float holds exactly, so the rounding on writing loses
  // nothing and the equality check below can be strict.
  gm.saveData->score = 5000000000.f;  // beyond 32 bits: comes back as written
  gm.saveGame();
  const std::string text = engine::PreferenceStore::shared().getString(kKey);
  // Loading builds new caps, so the boards are compared by cell key and object name, in entry
  // order, not by pointer.
  std::vector<std::string> before;
  for (auto& e : gm.saveData->capDic.entries()) before.push_back(e.key + ":" + e.value->object().name());

  *gm.saveData = SingleCapMatchData{};
  gm.loadGameData(SingleRoundType::Classic, SingleGameMode::Single);
  // A second name for the same manager, whose data was reset before the load.
  SingleGameManager& other = gm;
  std::vector<std::string> after;
  for (auto& e : other.saveData->capDic.entries()) after.push_back(e.key + ":" + e.value->object().name());
  EXPECT_EQ(after, before);
  EXPECT_EQ(other.saveData->score, 5000000000.f);
  // Writing the restored record again must give the stored text character for character, which
  // also covers members not compared above.
  EXPECT_EQ(SingleSnapshot::write(*other.saveData).dump(), text);
}

TEST(SingleSnapshotTest, FewerThanTwoCharactersRestoreNone) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  Json j = twoCaps();
  // One character alone is dropped without refusing the snapshot: both caps still load.
  j["pets"] = Json::array({Json{{"pos.x", 1}, {"pos.y", 0}}});
  engine::PreferenceStore::shared().setString(kKey, j.dump());
  gm.loadGameData(SingleRoundType::Classic, SingleGameMode::Single);
  EXPECT_EQ(gm.saveData->capDic.size(), 2u);
  EXPECT_TRUE(gm.saveData->pets.empty());
  // (3,0) is the cell of the second cap, so both characters now stand on caps.
  j["pets"].push_back(Json{{"pos.x", 3}, {"pos.y", 0}});
  engine::PreferenceStore::shared().setString(kKey, j.dump());
  gm.loadGameData(SingleRoundType::Classic, SingleGameMode::Single);
  ASSERT_EQ(gm.saveData->pets.size(), 2u);
  // The second load replaces the caps of the first and does not add to them.
  EXPECT_EQ(gm.saveData->capDic.size(), 2u);
}

TEST(SingleSnapshotTest, DamagedTextsAreRefusedWhole) {
  struct Case {
    const char* name;
    std::function<void(Json&)> damage;
    std::string text;  // used as it is when not empty
  };
  // A case gives either raw text or an edit to the valid snapshot. Raw cases have no damage
  // function, so their text must not be empty. Slot 3 lies just past the slots 0 to 2 of "CAP",
  // and "cellGivenTwice" moves the second cap onto (1,0). "characterOnNoCap" gives two characters,
  // so the rule that drops a lone one does not apply; its second stands on the empty cell (5,0).
  const std::vector<Case> cases = {
      {"notJson", nullptr, "{\"score\":"},
      {"notAnObject", nullptr, "[1,2]"},
      {"scoreIsText", [](Json& j) { j["score"] = "1234"; }, ""},
      {"roundMissing", [](Json& j) { j.erase("round"); }, ""},
      {"capDicNotArray", [](Json& j) { j["capDic"] = Json::object(); }, ""},
      {"unknownKind", [](Json& j) { j["capDic"][0]["type"] = 107; }, ""},
      {"boardKindWithoutSingleClass", [](Json& j) { j["capDic"][0]["type"] = 201; }, ""},
      {"cellOffTheGrid", [](Json& j) { j["capDic"][0]["pos.y"] = 16; }, ""},
      {"cellGivenTwice", [](Json& j) { j["capDic"][1]["pos.x"] = 1; }, ""},
      {"letterSlotOutside", [](Json& j) { j["capDic"][1]["indexChar.i"] = 3; }, ""},
      {"letterNotOneCharacter", [](Json& j) { j["capDic"][1]["indexChar.c"] = "PQ"; }, ""},
      {"wordArrayElementNotText", [](Json& j) { j["playingCharArray"][0] = 5; }, ""},
      {"unknownMode", [](Json& j) { j["gameMode"] = 9; }, ""},
      {"characterOnNoCap", [](Json& j) { j["pets"] = Json::parse(R"([{"pos.x":1,"pos.y":0},{"pos.x":5,"pos.y":0}])"); },
       ""},
  };
  for (const Case& c : cases) {
    SingleHarness h;
    SingleGameManager& gm = h.buildScene();
    // twoCaps() has neither this cap nor the score 77, so a load that took over even part of the
    // damaged text would show in the checks below.
    h.loadBoard({{5, 0, CapType::Blue}});
    gm.saveData->score = 77.f;
    std::string text = c.text;
    if (text.empty()) {
      Json j = twoCaps();
      c.damage(j);
      text = j.dump();
    }
    std::string error;
    // The reader is asked directly first, as it reports the reason; the load through the manager
    // then shows what a refusal leaves behind.
    EXPECT_FALSE(SingleSnapshot::read(text, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    engine::PreferenceStore::shared().setString(kKey, text);
    gm.loadGameData(SingleRoundType::Classic, SingleGameMode::Single);
    EXPECT_EQ(gm.saveData->score, 77.f) << c.name;
    EXPECT_EQ(gm.saveData->capDic.keys(), std::vector<std::string>{"5,0"}) << c.name;
    // A refused text stays in the store as it was, neither erased nor overwritten by the current
    // board.
    EXPECT_EQ(engine::PreferenceStore::shared().getString(kKey), text) << c.name;
  }
}
