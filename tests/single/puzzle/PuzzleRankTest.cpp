// The puzzle star rank board as a member of the rank list boards, against a
// scripted server: its request, the tap sound when the load starts, the
// rounds passed and stars of each row, and the own row told by the entry's
// "id" only.
#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActionManager.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/rank/RankListMembers.h"
#include "single/puzzle/BoardPuzzleRoundRank.h"
#include "support/RoundsTestSupport.h"

namespace {

using nlohmann::json;

constexpr int Me = 7;

json entry(int id, const std::string& name, int round, int stars) {
  return {{"id", id}, {"name", name}, {"puzzleRound", round}, {"puzzleStars", stars}, {"borderId", 2}, {"badgeId", 1}};
}

class PuzzleRankTest : public roundstest::RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    scriptServer();
    auto p = std::make_shared<PlayerData>();
    p->setId(Me);
    gm_->playerData = p;
  }
  BoardPuzzleRoundRank* load() {
    engine::AudioLog::clear();
    auto* b = gm_->canvas()->showScale<BoardPuzzleRoundRank>();
    if (!b) return nullptr;
    frame();
    until([&] { return !client_->busy(); });
    frame();
    frame();
    return b;
  }
};

TEST_F(PuzzleRankTest, TheMemberAsksForTheStarListWithTheTapSound) {
  const RankListMember& m = BoardPuzzleRoundRank::member();
  EXPECT_EQ(m.route, "game.rankHandler.getPuzzleRoundStarsPlayers");
  EXPECT_EQ(m.row, "BoardPuzzleRoundRankItem");
  EXPECT_EQ(m.requestMember, "");
  EXPECT_TRUE(m.tapSound);
  EXPECT_EQ(m.ownRow, RankOwnRowTest::EntryId);
  EXPECT_EQ(rankListMember("BoardPuzzleRoundRank"), nullptr);  // not one of the round screens' members
  reply_ = {{"roundPlayers", json::array()}};
  BoardPuzzleRoundRank* b = load();
  ASSERT_NE(b, nullptr);
  ASSERT_FALSE(requests_.empty());
  EXPECT_EQ(requests_.back().first, "game.rankHandler.getPuzzleRoundStarsPlayers");
  EXPECT_EQ(engine::AudioLog::clips(), std::vector<std::string>{"Audio/tap_button"});
  EXPECT_EQ(b->noRankDataText_->text(), "玩家未上榜");
}

TEST_F(PuzzleRankTest, RowsShowRoundsAndStarsAndTheOwnRowIsToldByItsId) {
  json mine = entry(Me, "我", 25, 37);
  json notMine = entry(3, "丙", 9, 12);
  notMine["playerId"] = Me;  // a player id member is not the test
  json noId = entry(0, "丁", 2, 1);
  noId.erase("id");
  reply_ = {{"roundPlayers", {entry(1, "甲", 40, 90), entry(2, "乙", 30, 50), mine, notMine, noId}}};
  BoardPuzzleRoundRank* b = load();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->rowCount(), 5);
  EXPECT_EQ(b->row(2)->playerNameTxt_->text(), "我");
  EXPECT_EQ(b->row(2)->scoreTxt_->text(), "25");
  EXPECT_EQ(b->row(2)->starTxt_->text(), "37");
  EXPECT_EQ(b->row(0)->scoreTxt_->text(), "40");
  EXPECT_EQ(b->row(0)->starTxt_->text(), "90");
  EXPECT_TRUE(b->ownRowFound());
  BoardRankListItem* fixed = b->myRankItem_.get();
  ASSERT_NE(fixed, nullptr);
  EXPECT_TRUE(fixed->object().activeSelf());
  EXPECT_EQ(fixed->indexTxt_->text(), "3");
  EXPECT_EQ(fixed->starTxt_->text(), "37");
  EXPECT_EQ(b->noRankDataText_->text(), "");
  // Only the own row blinks.
  NSActionManager* actions = NSActionManager::sharedActionManager();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(actions->numberOfActions(&b->row(i)->starTxt_->transform()) > 0, i == 2) << i;
}

}  // namespace
