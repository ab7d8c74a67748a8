// The rank list boards against a scripted server: the table of members, the
// own row in every case that matters, the memory list's chain place, the
// challenge kinds, the star list's own-row test, totals left alone, a board
// closed before its reply and an entry whose badge names no row.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActionManager.h"
#include "framework/ui/NSRecycledList.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/rank/BoardRankList.h"
#include "rounds/rank/RankListMembers.h"
#include "support/RoundsTestSupport.h"
#include "tests/support/ListScrolling.h"

namespace roundstest {
namespace {

using nlohmann::json;

// Each test sets reply_ or fail_ and usually a player, shows a rank board through the canvas, lets
// frames run until the client is idle, and then reads the rows and the fixed own row. The member
// table is checked on its own first, because it decides which route, row prefab and columns a
// board uses. The own-row cases run as one parameterized test on the round list, and the remaining
// tests cover what differs from board to board. Me is the id given to the player and to the
// entries that should count as the player's own, so both sides must keep using this constant.
constexpr int Me = 7;

// The expected table entry of one board. Each string in columns is written as widget=member, with
// -N added when the column subtracts a constant.
struct MemberCase {
  const char* board;
  const char* route;
  const char* requestMember;
  const char* row;
  std::vector<std::string> columns;
  RankOwnRowTest ownRow;
  bool tapSound;
};

// Members are looked up by board name, so their order in the table is free, while the order of the
// columns within a member is compared.
TEST(RankListMembersTest, TheFiveMembersOfTheRoundScreens) {
  const std::vector<MemberCase> cases = {
      {"BoardRoundRank",
       "game.rankHandler.getRoundPlayersByRoundId",
       "roundId",
       "BoardRoundRankItem",
       {"scoreTxt_=score"},
       RankOwnRowTest::PlayerId,
       true},
      {"BoardRoundStarRank",
       "game.rankHandler.getTopStarsRoundPlayers",
       "",
       "BoardRoundStarRankItem",
       {"starsTxt_=stars", "roundTxt_=round"},
       RankOwnRowTest::EntryId,
       true},
      {"BoardActivityArcadeRoundRank",
       "game.rankHandler.getActivityArcadePlayers",
       "",
       "BoardActivityArcadeRoundRankItem",
       {"scoreTxt_=score"},
       RankOwnRowTest::PlayerId,
       false},
      {"BoardActivityChallengeRoundRank",
       "game.rankHandler.getActivityChallengeRoundPlayers",
       "roundType",
       "BoardActivityChallengeRoundRankItem",
       {"scoreTxt_=score", "roundTxt_=round"},
       RankOwnRowTest::PlayerId,
       false},
      {"BoardActivityMemoryRoundRank",
       "game.rankHandler.getActivityMemoryPlayers",
       "",
       "BoardActivityMemoryRoundRankItem",
       {"roundTxt_=round-20000", "scoreTxt_=score"},
       RankOwnRowTest::PlayerId,
       false},
  };
  // Catches a member added to the table without a case here, which the lookups by name below would
  // not notice.
  ASSERT_EQ(rankListMembers().size(), cases.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.board);
    const RankListMember* m = rankListMember(c.board);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->route, c.route);
    // The request object carries a route of its own. It is held to the same string as the table's
    // route so that the two cannot drift apart.
    EXPECT_EQ(m->makeRequest()->route, c.route);
    EXPECT_EQ(m->requestMember, c.requestMember);
    EXPECT_EQ(m->row, c.row);
    std::vector<std::string> columns;
    // Flattens a column into one string for comparison: widget roundTxt_, member round and
    // subtract 20000 give roundTxt_=round-20000, while a subtract of 0 adds nothing.
    for (const auto& col : m->columns)
      columns.push_back(col.widget + "=" + col.member + (col.subtract ? "-" + std::to_string(col.subtract) : ""));
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(m->ownRow, c.ownRow);
    EXPECT_EQ(m->tapSound, c.tapSound);
  }
}

// Builds one list entry in the form the player-id lists use. The round is fixed at 42, and badgeId
// can be overridden to name a badge that has no row.
json entry(int playerId, const std::string& name, int score, int badgeId = 1) {
  return {{"round", 42},    {"playerId", playerId}, {"playerName", name},
          {"score", score}, {"borderId", 2},        {"badgeId", badgeId}};
}

class RankListTest : public RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    // The handler reads fail_ and reply_ when a request arrives, not when it is installed, so a
    // test may set them at any time before its load.
    scriptServer([this](const std::string&, const json&) {
      if (fail_) return apptest::Outcome::fail(serverCode(1001));
      return apptest::Outcome{sealed(reply_)};
    });
  }
  // Gives the game a player whose id is Me. The 30 diamonds are the value that must survive a
  // reply carrying another total.
  void withPlayer() {
    auto p = std::make_shared<PlayerData>();
    p->setId(Me);
    p->diamond = 30;
    gm_->playerData = p;
  }
  // Shows the board and starts its load, but returns before any reply. It gives null when the
  // canvas shows nothing or a board of another class.
  BoardRankList* open(const std::string& board, int roundId = 42) {
    auto* b = dynamic_cast<BoardRankList*>(gm_->canvas()->show(board));
    if (!b) return nullptr;
    b->LoadData(roundId);
    return b;
  }
  // Opens the board and runs frames until its load has ended.
  BoardRankList* load(const std::string& board) {
    BoardRankList* b = open(board);
    if (!b) return nullptr;
    // One frame lets the load send its request. Without it the client could still look idle and
    // the wait below would end too early.
    frame();
    // A refused request waits for the player to close the server-error board.
    until([&] { return !client_->busy() || errorBoard() != nullptr; });
    // Closing the error board lets a refused load run to its end. The frames after it give the
    // board time to finish its rows before the test reads them.
    if (BoardServerError* e = errorBoard()) e->Click();
    frame();
    frame();
    return b;
  }
  static std::string text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "<none>"; }
  // Looks for running actions on the index text alone and takes it as a sign for the whole row. A
  // null row counts as not blinking, so callers that expect false should first make sure the row
  // exists.
  static bool blinking(BoardRankListItem* row) {
    NSActionManager* actions = NSActionManager::sharedActionManager();
    return row && actions && actions->numberOfActions(&row->indexTxt_->transform()) > 0;
  }

  bool fail_ = false;
};

// One reply with the state it must leave behind: the number of rows, the rows that blink and the
// index on the fixed own row.
struct OwnRowCase {
  const char* name;
  json reply;  // null: the request fails
  bool player;
  int rows;
  std::vector<int> blinking;  // list rows (from 1) that blink
  std::string fixedIndex;     // the own row's index text, empty when hidden
};

class OwnRowTest : public RankListTest, public ::testing::WithParamInterface<OwnRowCase> {};

// Checks the list rows first and the fixed own row after them, since one reply has to drive both.
TEST_P(OwnRowTest, RowsInReplyOrderAndTheOwnRow) {
  const OwnRowCase& c = GetParam();
  if (c.player) withPlayer();
  // A null reply stands for a refused request. reply_ is then set to an empty object so that it
  // never holds null.
  fail_ = c.reply.is_null();
  reply_ = c.reply.is_null() ? json::object() : c.reply;
  BoardRankList* b = load("BoardRoundRank");
  ASSERT_NE(b, nullptr);
  // Asserted, not just expected, because the loop below asks for each of these rows by index.
  ASSERT_EQ(b->rowCount(), c.rows);
  for (int i = 0; i < c.rows; ++i) {
    SCOPED_TRACE(i);
    BoardRankListItem* row = b->row(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row->indexTxt_), std::to_string(i + 1));
    // The case counts rows from 1 and the loop from 0, so {1, 3} means the rows at i = 0 and i =
    // 2.
    const bool blinks = std::find(c.blinking.begin(), c.blinking.end(), i + 1) != c.blinking.end();
    EXPECT_EQ(blinking(row), blinks);
  }
  BoardRankListItem* mine = b->myRankItem_.get();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->object().activeSelf(), !c.fixedIndex.empty());
  // The own row and the placeholder text exclude each other: either the row is shown and the text
  // is empty, or the row is hidden and the text says the player is not ranked.
  if (!c.fixedIndex.empty()) {
    EXPECT_EQ(text(mine->indexTxt_), c.fixedIndex);
    EXPECT_EQ(text(b->noRankDataText_), "");
  } else {
    EXPECT_EQ(text(b->noRankDataText_), "玩家未上榜");
  }
}

// With two matching entries both list rows blink, but the fixed row keeps the last match, index 3.
// Without player data an entry with id 7 matches nobody. An empty list, a reply without the array
// and a failed request all end the same way, with no rows and the placeholder.
const std::vector<OwnRowCase> ownRowCases = {
    {"PlayerThird",
     {{"roundPlayers", {entry(1, "a", 900), entry(2, "b", 800), entry(Me, "me", 700), entry(3, "c", 1)}}},
     true,
     4,
     {3},
     "3"},
    {"TwoMatchingEntries",
     {{"roundPlayers", {entry(Me, "me", 900), entry(2, "b", 800), entry(Me, "me", 700)}}},
     true,
     3,
     {1, 3},
     "3"},
    {"NoPlayerData", {{"roundPlayers", {entry(1, "a", 900), entry(Me, "me", 700)}}}, false, 2, {}, ""},
    {"EmptyList", {{"roundPlayers", json::array()}}, true, 0, {}, ""},
    {"NoArray", {{"diamond", 5}}, true, 0, {}, ""},
    {"FailedRequest", nullptr, true, 0, {}, ""},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, OwnRowTest, ::testing::ValuesIn(ownRowCases),
                         [](const ::testing::TestParamInfo<OwnRowCase>& i) { return std::string(i.param.name); });

TEST_F(RankListTest, RowsShowTheValuesAndTheOwnRowCopiesThem) {
  withPlayer();
  reply_ = {{"roundPlayers", {entry(1, "甲", 1234), entry(Me, "我", 987)}}};
  BoardRankList* b = load("BoardRoundRank");
  ASSERT_NE(b, nullptr);
  // The round id passed to LoadData, 42 by default in open(), must reach the server as roundId.
  EXPECT_EQ(requests_.back().second.value("roundId", 0), 42);
  BoardRankListItem* first = b->row(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(text(first->playerNameTxt_), "甲");
  EXPECT_EQ(text(first->scoreTxt_), "1234");
  EXPECT_NE(first->borderImg_->sprite(), nullptr);
  EXPECT_NE(first->badgeImg_->sprite(), nullptr);
  EXPECT_EQ(text(b->myRankItem_->playerNameTxt_), "我");
  EXPECT_EQ(text(b->myRankItem_->scoreTxt_), "987");
  // Every widget of the own list row blinks 20 times over 10 s and is shown at the end.
  BoardRankListItem* own = b->row(1);
  EXPECT_TRUE(blinking(own));
  advance(10.2f);
  EXPECT_FALSE(blinking(own));
  // The blink switches the widgets off and on, so both the object and the component are checked,
  // in case it ends on a hidden phase.
  EXPECT_TRUE(own->scoreTxt_->object().activeInHierarchy() && own->scoreTxt_->enabled());
}

// Memory rounds are numbered from 20000 on, so round 20005 is shown as 5. The score column has no
// subtraction and appears unchanged.
TEST_F(RankListTest, TheMemoryListShowsTheChainPlace) {
  withPlayer();
  reply_ = {{"roundPlayers", {{{"round", 20005}, {"playerId", 3}, {"playerName", "m"}, {"score", 450}}}}};
  BoardRankList* b = load("BoardActivityMemoryRoundRank");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->rowCount(), 1);
  EXPECT_EQ(text(b->row(0)->roundTxt_), "5");
  EXPECT_EQ(text(b->row(0)->scoreTxt_), "450");
}

TEST_F(RankListTest, TheChallengeListSendsItsKindWithItsTitle) {
  const std::vector<std::pair<SingleRoundType, std::string>> kinds = {
      {SingleRoundType::Classic, "经典关卡挑战排行"},
      {SingleRoundType::Survival, "生存关卡挑战排行"},
      {SingleRoundType::Arcade, "限时关卡挑战排行"},
      {SingleRoundType::Memory, "挑战排行"},  // no title of its own: the layout's stays
  };
  reply_ = {{"roundPlayers", json::array()}};
  for (const auto& [kind, title] : kinds) {
    SCOPED_TRACE(title);
    auto* b = dynamic_cast<BoardRankList*>(gm_->canvas()->show("BoardActivityChallengeRoundRank"));
    ASSERT_NE(b, nullptr);
    // This overload takes the kind of challenge instead of a round id. The title is read straight
    // after it, before any frame, so it must be set without waiting for the reply.
    b->loadData(kind);
    EXPECT_EQ(text(b->titleText_), title);
    frame();
    until([&] { return !client_->busy(); });
    EXPECT_EQ(requests_.back().first, "game.rankHandler.getActivityChallengeRoundPlayers");
    EXPECT_EQ(requests_.back().second.value("roundType", 0), static_cast<int>(kind));
  }
}

// The first entry carries the player's id only as playerId and the second has no id at all, and
// neither may count as the player's own. Only the third matches, through id, so the fixed row
// shows index 3 with its 70 stars and round 25.
TEST_F(RankListTest, TheStarListKnowsThePlayerByTheEntryIdOnly) {
  withPlayer();
  reply_ = {{"roundPlayers",
             {{{"playerId", Me}, {"name", "not me"}, {"stars", 90}, {"round", 30}},
              {{"name", "no id"}, {"stars", 80}, {"round", 28}},
              {{"id", Me}, {"name", "me"}, {"stars", 70}, {"round", 25}, {"borderId", 1}, {"badgeId", 1}}}}};
  BoardRankList* b = load("BoardRoundStarRank");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->rowCount(), 3);
  EXPECT_FALSE(blinking(b->row(0)));
  EXPECT_FALSE(blinking(b->row(1)));
  EXPECT_TRUE(blinking(b->row(2)));
  EXPECT_EQ(text(b->myRankItem_->indexTxt_), "3");
  EXPECT_EQ(text(b->myRankItem_->starsTxt_), "70");
  EXPECT_EQ(text(b->myRankItem_->roundTxt_), "25");
}

// Rank replies may carry totals such as diamond. The player keeps the 30 from withPlayer(), not
// the 999 of the reply.
TEST_F(RankListTest, TheReplyTotalsAreNotCopied) {
  withPlayer();
  reply_ = {{"diamond", 999}, {"roundPlayers", {entry(Me, "me", 1)}}};
  ASSERT_NE(load("BoardActivityArcadeRoundRank"), nullptr);
  EXPECT_EQ(gm_->playerData->diamond, 30);
}

TEST_F(RankListTest, ABoardClosedBeforeItsReplyIsLeftAlone) {
  withPlayer();
  reply_ = {{"roundPlayers", {entry(Me, "me", 1)}}};
  BoardRankList* b = open("BoardRoundRank");
  ASSERT_NE(b, nullptr);
  frame();  // the load has sent its request; the reply arrives on a later frame
  ASSERT_EQ(requestsTo("game.rankHandler.getRoundPlayersByRoundId"), 1);
  // Closes the board while its request is still out. The frames that follow bring the reply in
  // with no board left to fill, and the client must still become idle.
  NSUIExtend::CCClose(&b->transform());
  for (int i = 0; i < 5; ++i) frame();
  EXPECT_FALSE(client_->busy());
  EXPECT_EQ(board<BoardRankList>(), nullptr);
  EXPECT_EQ(board<BoardRankListItem>(), nullptr);
}

// Badge 99 has no row in the table. Only that picture stays empty: the border is still set, a
// warning is logged, the third entry is still built and the player is still found at place 2.
TEST_F(RankListTest, AnEntryWhoseBadgeNamesNoRowIsShownWithoutIt) {
  withPlayer();
  reply_ = {{"roundPlayers", {entry(1, "a", 9), entry(Me, "me", 8, 99), entry(3, "c", 7)}}};
  BoardRankList* b = load("BoardRoundRank");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->rowCount(), 3);
  EXPECT_EQ(b->row(1)->badgeImg_->sprite(), nullptr);
  EXPECT_NE(b->row(1)->borderImg_->sprite(), nullptr);
  EXPECT_TRUE(log_.contains("Badge->id :99", engine::LogLevel::Warning));
  EXPECT_TRUE(b->ownRowFound());
  EXPECT_EQ(text(b->myRankItem_->indexTxt_), "2");
}

// A long list has row objects only where it can be seen; dragged and wheeled to its end it shows
// the last entries on the same objects, and the player's own entry blinks wherever it comes into view.
TEST_F(RankListTest, ALongListBuildsOnlyTheRowsInViewAndShowsItsEndOnReusedRows) {
  withPlayer();
  constexpr int Entries = 300, OwnPlace = 250;
  json list = json::array();
  // i is the place counted from 1. The other ids start at 1001 and so cannot collide with Me, and
  // the scores fall by one per place, which makes each row recognisable by its texts.
  for (int i = 1; i <= Entries; ++i)
    list.push_back(entry(i == OwnPlace ? Me : 1000 + i, "p" + std::to_string(i), 100000 - i));
  reply_ = {{"roundPlayers", list}};
  BoardRankList* b = load("BoardRoundRank");
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(b->rowCount(), Entries);
  EXPECT_EQ(text(b->myRankItem_->indexTxt_), std::to_string(OwnPlace));
  NSRecycledList* rows = b->rows_.get();
  ASSERT_NE(rows, nullptr);
  // The list's view is 330 high.
  const int mostRows = static_cast<int>(330.f / BoardRankList::RowHeight) + 2 + 2 * NSRecycledList::Margin;
  // The bound adds up the whole rows that fit in the view, two for rows cut at the edges and the
  // margin at both ends. One more is allowed for the fixed own row, which is a BoardRankListItem
  // too.
  EXPECT_LE(static_cast<int>(b->object().getComponentsInChildren<BoardRankListItem>(true).size()), mostRows + 1)
      << "the rows in view, the margin and the fixed own row";
  EXPECT_EQ(b->row(Entries - 1), nullptr) << "the end is not built while the top is shown";
  auto* view = b->context_->getComponentInParent<engine::ScrollRect>();
  ASSERT_NE(view, nullptr);

  using testsupport::Means;
  using testsupport::Toward;
  // Collects the row objects by address, so two sets are equal only if they hold the very same
  // objects, not merely equally many.
  auto objects = [&] {
    const auto all = b->object().getComponentsInChildren<BoardRankListItem>(true);
    return std::set<BoardRankListItem*>(all.begin(), all.end());
  };
  std::set<BoardRankListItem*> seen;
  for (Means means : {Means::Drag, Means::Wheel}) {
    SCOPED_TRACE(means == Means::Drag ? "drag" : "wheel");
    ASSERT_TRUE(testsupport::scrollList(
        *view, means, Toward::End, [&] { frame(); }, 2000));
    // The last three entries, at indices 297 to 299. Index 299 shows place 300, name p300 and
    // score 99700.
    for (int i = Entries - 3; i < Entries; ++i) {
      SCOPED_TRACE(i);
      BoardRankListItem* row = b->row(i);
      ASSERT_NE(row, nullptr);
      EXPECT_TRUE(testsupport::shownWhole(*view, *row));
      EXPECT_EQ(text(row->indexTxt_), std::to_string(i + 1));
      EXPECT_EQ(text(row->playerNameTxt_), "p" + std::to_string(i + 1));
      EXPECT_EQ(text(row->scoreTxt_), std::to_string(100000 - i - 1));
      // The own entry at place 250 is passed on the way down, so a row object that showed it may
      // be in use here and must have dropped its blink.
      EXPECT_FALSE(blinking(row));
    }
    EXPECT_LE(static_cast<int>(objects().size()), mostRows + 1);
    // The second way down is made on the row objects of the first: none is made or lost.
    if (!seen.empty()) {
      EXPECT_EQ(objects(), seen);
    }
    seen = objects();
    // Returns to the top so that the second means starts from the same position. The first row
    // must show 1 again after its object served other entries.
    ASSERT_TRUE(testsupport::scrollList(
        *view, means, Toward::Top, [&] { frame(); }, 2000));
    EXPECT_EQ(text(b->row(0)->indexTxt_), "1");
  }
  // Back up to the own entry: its row blinks; the rows around it do not.
  const float hidden = Entries * BoardRankList::RowHeight - 330.f;
  // Position 1 is the top and 0 the end. Scrolling by 247 row heights puts index 247 at the upper
  // edge, so the own entry at index 249 is the third row in view.
  view->setVerticalNormalizedPosition(1.f - (OwnPlace - 3) * BoardRankList::RowHeight / hidden);
  frame();
  ASSERT_NE(b->row(OwnPlace - 1), nullptr);
  EXPECT_EQ(text(b->row(OwnPlace - 1)->playerNameTxt_), "p" + std::to_string(OwnPlace));
  EXPECT_TRUE(blinking(b->row(OwnPlace - 1)));
  EXPECT_FALSE(blinking(b->row(OwnPlace - 2)));
}

}  // namespace
}  // namespace roundstest
