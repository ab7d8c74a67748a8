// The score board, the local rank board and the server rank board against a
// scripted server: what the score board shows and stores, the upload awaited
// (stopping at a refusal) before OK, OK back to the lobby; the tabs of both
// list boards, rows in stored order with the current player, the server list
// in reply order with the own row blinking in place, and replies of tabs left
// behind dropped.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/net/LoginRecords.h"
#include "app/records/LocalRecords.h"
#include "engine/audio/AudioOutput.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActionManager.h"
#include "single/community/SingleLobbyButtons.h"
#include "single/rank/BoardSingleRoundScore.h"
#include "single/rank/BoardSingleRoundScoreLocalRank.h"
#include "single/rank/BoardSingleRoundScoreRank.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

using nlohmann::json;

// The id SetUp gives the current player. A list entry with this playerId is the own row in the
// server list tests.
constexpr int Me = 7;
constexpr const char* Finish = "game.activityHandler.finishSingleGameRound";
constexpr const char* ListRoute = "game.rankHandler.getSingleRoundPlayers";

// Builds one row of a server reply. Tests that don't check the round leave it at 20.
json entry(int playerId, const std::string& name, int score, int round = 20) {
  return {{"round", round}, {"playerId", playerId}, {"playerName", name},
          {"score", score}, {"borderId", 2},        {"badgeId", 1}};
}

// Counts the plays of a clip since the last AudioLog::clear(), so a test clears the log just
// before the step it wants to measure.
int played(const std::string& clip) {
  const auto clips = engine::AudioLog::clips();
  return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

// A blink is told by actions running on the component's own transform. A null component or a
// missing action manager gives false, so a false result alone doesn't prove that the component
// exists.
bool blinking(engine::Component* c) {
  NSActionManager* actions = NSActionManager::sharedActionManager();
  return c && actions && actions->numberOfActions(&c->transform()) > 0;
}

std::string text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "<none>"; }

// Holds a current player and a server whose answers come from refuse_ and lists_. Both are read
// when a request arrives, so a test may change them between two uploads or tab taps without
// scripting the server again.
class SingleRankBoardsTest : public RoundsTest {
 protected:
  void SetUp() override {
    RoundsTest::SetUp();
    scriptServer([this](const std::string& route, const json& body) {
      // A run is refused by its exact score: with refuse_ = {200}, the run of 200 fails and those
      // of 100 and 300 pass. A body without a score counts as -1, which no test refuses.
      if (route == Finish && std::find(refuse_.begin(), refuse_.end(), body.value("score", -1.f)) != refuse_.end())
        return apptest::Outcome::fail(serverCode(1001));
      if (route == ListRoute) {
        // A kind without an entry in lists_ is refused, which is not the same as an entry holding
        // an empty "roundPlayers" array: the refusal brings up the server-error board, the empty
        // array a list with no rows.
        const int kind = body.value("roundType", 0);
        if (lists_.count(kind)) return apptest::Outcome{sealed(lists_.at(kind))};
        return apptest::Outcome::fail(serverCode(2401));
      }
      // Accepted runs and requests on any other route get an empty object as a successful answer.
      return apptest::Outcome{sealed(json::object())};
    });
    gm_->user = std::make_shared<LoginUserData>();
    // Differs from Me, so a board that compared rows with the account id would find no own row.
    gm_->user->accountId = 42;
    auto p = std::make_shared<PlayerData>();
    p->setId(Me);
    p->borderId = 2;
    p->badgeId = 3;
    gm_->playerData = p;
  }

  PlayerData& player() { return *gm_->playerData; }
  // Appends straight to the player's list without addToRank, so neither the limit of ten nor its
  // eviction applies. rankEntry makes entries with state No, which is why the state is set
  // afterwards.
  void keep(SingleRoundType type, float score, int round, SendArcadeState state) {
    auto e = BoardSingleRoundScore::rankEntry(score, round, type, NSObj::default_time());
    e->sendArcadeState = state;
    player().singleRankDatas[type].push_back(e);
  }
  // States in stored order, which is also the order of upload. Asking for a kind without a list
  // creates an empty one.
  std::vector<SendArcadeState> states(SingleRoundType type) {
    std::vector<SendArcadeState> v;
    for (const auto& e : player().singleRankDatas[type]) v.push_back(e->sendArcadeState);
    return v;
  }
  // Bodies sent on one route, oldest first, since the test began or last cleared requests_.
  std::vector<json> sent(const std::string& route) const {
    std::vector<json> out;
    for (const auto& r : requests_)
      if (r.first == route) out.push_back(r.second);
    return out;
  }
  // The run that just ended, as the single-game scene holds it.
  void endRun(SingleRoundType type, float score, int round) {
    SingleGameManager* sgm = SingleGameManager::current();
    // The frame runs before the three writes, so nothing the scene does during it can overwrite
    // the run. Call endRun before openScore, because the score board takes its score, round and
    // kind from saveData.
    frame();
    sgm->saveData->roundType = type;
    sgm->saveData->score = score;
    sgm->saveData->round = round;
  }
  // The log is cleared first so that played() counts only sounds from the opening onward. The
  // result is null if the board can't be shown or is of another type.
  BoardSingleRoundScore* openScore() {
    engine::AudioLog::clear();
    return dynamic_cast<BoardSingleRoundScore*>(gm_->showBoard("BoardSingleRoundScore", true));
  }
  // Runs frames until the score board's upload has ended, closing any server-error board.
  bool uploaded(BoardSingleRoundScore* b) {
    // An open server-error board holds the upload up until it is clicked, so the click has to
    // happen inside the wait. A test that wants to look at the error board must wait for it itself
    // before calling this.
    return until([&] {
      if (BoardServerError* e = errorBoard()) e->Click();
      return b->uploaded();
    });
  }
  // Scores whose upload the server refuses.
  std::vector<float> refuse_;
  // Replies by the request's "roundType" number: 1 is Classic, 2 Survival and 3 Arcade.
  std::map<int, json> lists_;
};

// ------------------------------------------------------------------ the score board

TEST_F(SingleRankBoardsTest, TheScoreBoardShowsTheRunMarksANewBestAndStoresAndSendsIt) {
  // Both kept runs are already marked OK, so the upload passes over them and only the new run is
  // sent. The second one ties with the new run's 300.
  keep(SingleRoundType::Classic, 250.f, 8, SendArcadeState::OK);
  keep(SingleRoundType::Classic, 300.f, 9, SendArcadeState::OK);
  // This time becomes the run's "scoreTime". Single-digit parts show that the text is written
  // without leading zeros.
  player().enterGameTime = NSDateTime::fromParts(2026, 3, 4, 5, 6, 7);
  endRun(SingleRoundType::Classic, 300.f, 12);
  BoardSingleRoundScore* b = openScore();
  ASSERT_NE(b, nullptr);
  frame();
  EXPECT_EQ(played("Audio/score_board"), 1);
  EXPECT_EQ(text(b->scoreTxt_), "300");
  EXPECT_EQ(text(b->roundTxt_), "12");
  EXPECT_TRUE(b->newScoreTxt_->object().activeSelf()) << "an equal best counts";
  EXPECT_TRUE(blinking(b->newScoreTxt_.get()));
  ASSERT_TRUE(uploaded(b));
  EXPECT_TRUE(b->okButton_->object().activeSelf());
  const auto finishes = sent(Finish);
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0], json({{"round", 12}, {"roundType", 1}, {"score", 300}, {"scoreTime", "2026-3-4 5:6:7"}}));
  EXPECT_EQ(states(SingleRoundType::Classic),
            (std::vector<SendArcadeState>{SendArcadeState::OK, SendArcadeState::OK, SendArcadeState::OK}));
  engine::PreferenceStore::resetShared();
  // The key joins the kind's name and the server's id, so each kind has its own stored list per
  // server.
  const json stored = json::parse(engine::PreferenceStore::shared().getString("saveSingleGameLocalRankData_Classic_" +
                                                                              gm_->getServerUniqueId()))["rankDatas"];
  ASSERT_EQ(stored.size(), 3u);
  // Index 2, because the new run is appended after the two kept ones, not sorted in by score.
  EXPECT_EQ(stored[2]["round"], 12);
  EXPECT_EQ(stored[2]["player"], "abc");
  // 1 is SendArcadeState::OK. The entry starts as No, so the stored value shows that the list is
  // saved after the server has accepted the run.
  EXPECT_EQ(stored[2]["sendArcadeState"], 1);
  // The blink runs 10 s and leaves the mark shown.
  advance(10.1f);
  EXPECT_FALSE(blinking(b->newScoreTxt_.get()));
  EXPECT_TRUE(b->newScoreTxt_->object().activeSelf());
}

TEST_F(SingleRankBoardsTest, BelowTheBestNoMarkAndARunBelowAllTenIsNeitherKeptNorSent) {
  // Ten runs scoring 1000 to 1090 fill the list, so 999 is below the lowest and is dropped at
  // once. With all ten marked OK, there is nothing else to send either.
  for (int i = 0; i < 10; ++i) keep(SingleRoundType::Arcade, 1000.f + 10.f * i, i + 1, SendArcadeState::OK);
  endRun(SingleRoundType::Arcade, 999.f, 3);
  BoardSingleRoundScore* b = openScore();
  frame();
  EXPECT_FALSE(b->newScoreTxt_->object().activeSelf());
  ASSERT_TRUE(uploaded(b));
  EXPECT_EQ(player().singleRankDatas[SingleRoundType::Arcade].size(), 10u);
  EXPECT_TRUE(sent(Finish).empty());
}

TEST_F(SingleRankBoardsTest, TheUploadStopsAtTheFirstRefusalAndOkShowsOnlyAfterIt) {
  // Two unsent runs plus the new one make an upload of three: 100 is accepted, 200 is refused and
  // 300 is never reached.
  keep(SingleRoundType::Survival, 100.f, 4, SendArcadeState::No);
  keep(SingleRoundType::Survival, 200.f, 5, SendArcadeState::No);
  // Local achievement progress gives the upload that follows the runs something to send.
  auto progress = std::make_shared<AchievementData>();
  progress->achieveId = 3;
  progress->progress = 1;
  player().localAchieveDatas[3] = progress;
  refuse_ = {200.f};
  endRun(SingleRoundType::Survival, 300.f, 6);
  BoardSingleRoundScore* b = openScore();
  // Waits for the error board without clicking it, so the state in the middle of the upload can be
  // checked: OK still hidden and the achievement upload not started.
  ASSERT_TRUE(until([&] { return errorBoard() != nullptr; }));
  EXPECT_FALSE(b->okButton_->object().activeSelf()) << "the upload has not ended";
  EXPECT_TRUE(sent("game.achieveHandler.updateAchieveData").empty());
  errorBoard()->Click();
  ASSERT_TRUE(uploaded(b));
  EXPECT_TRUE(b->okButton_->object().activeSelf());
  EXPECT_EQ(sent(Finish).size(), 2u) << "the third run is not sent after the refusal";
  // The refused run keeps No just like the one behind it, so both stay in line for the next
  // upload.
  EXPECT_EQ(states(SingleRoundType::Survival),
            (std::vector<SendArcadeState>{SendArcadeState::OK, SendArcadeState::No, SendArcadeState::No}));
  // uploaded() covers the runs only. The achievement request may still be queued at that point, so
  // the queue is drained before counting.
  settleQueue();
  EXPECT_EQ(sent("game.achieveHandler.updateAchieveData").size(), 1u) << "the achievement upload follows";
  // The next run of the kind sends the kept ones again, in order.
  refuse_.clear();
  // Drops the first upload's requests, so the scores collected below are those of the second
  // upload alone.
  requests_.clear();
  // The first board already reports uploaded(), so it is removed before the next one is opened.
  engine::SceneObject::destroyImmediate(&b->object());
  endRun(SingleRoundType::Survival, 50.f, 2);
  b = openScore();
  ASSERT_TRUE(uploaded(b));
  std::vector<float> scores;
  for (const auto& f : sent(Finish)) scores.push_back(f["score"].get<float>());
  // 100 was accepted earlier and isn't sent again. The two kept runs go before the new 50, in
  // stored order and not by score.
  EXPECT_EQ(scores, (std::vector<float>{200.f, 300.f, 50.f}));
  EXPECT_EQ(states(SingleRoundType::Survival), std::vector<SendArcadeState>(4, SendArcadeState::OK));
}

TEST_F(SingleRankBoardsTest, OkLeavesForTheLobbyAndRankOpensTheLocalListOfTheRunsKind) {
  // Any value other than 0 will do: OK has to reset it, and that shows only if it starts
  // elsewhere.
  gm_->gameRound = 9;
  endRun(SingleRoundType::Arcade, 10.f, 1);
  BoardSingleRoundScore* b = openScore();
  ASSERT_TRUE(uploaded(b));
  // Opening the local list leaves the score board in place, so its OK button can still be pressed
  // below.
  b->rankClick();
  auto* local = board<BoardSingleRoundScoreLocalRank>();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->singleRoundType_, SingleRoundType::Arcade);
  EXPECT_TRUE(local->arcadeButtonOpen_->activeSelf());
  // The single row is the run that has just ended: the fixture's player had no Arcade runs before
  // it.
  EXPECT_EQ(local->rowCount(), 1);
  engine::AudioLog::clear();
  b->okButton_->press();
  EXPECT_EQ(played("Audio/tap_button"), 1);
  EXPECT_EQ(gm_->gameRound, 0);
  // The change of scene isn't complete at the press; two frames are run before the active scene is
  // read.
  frame();
  frame();
  EXPECT_EQ(engine_->activeScene(), static_cast<int>(NSSceneType::SingleCommunity));
}

// ------------------------------------------------------------------ the local rank board

TEST_F(SingleRankBoardsTest, TheLobbyOpensTheLocalListOnClassicAndTabsSwitchTheRows) {
  // The scores are out of order on purpose, so a board that sorted them would fail. One run is
  // still unsent, and it is listed like the others.
  keep(SingleRoundType::Classic, 900.f, 14, SendArcadeState::OK);
  keep(SingleRoundType::Classic, 1500.5f, 20, SendArcadeState::No);
  keep(SingleRoundType::Classic, 300.f, 3, SendArcadeState::OK);
  keep(SingleRoundType::Survival, 42.f, 2, SendArcadeState::OK);
  gm_->saveLocalData("LocalPlayerName", "小明");
  engine::SceneObject* button = engine::SceneObject::create("BtnLeaderboardButton");
  auto* lobby = button->addComponent<BtnLeaderboardButton>();
  engine::AudioLog::clear();
  // Despite its name, closeClick is what opens the local list here, already loaded with Classic.
  lobby->closeClick();
  auto* b = board<BoardSingleRoundScoreLocalRank>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->singleRoundType_, SingleRoundType::Classic);
  struct Tab {
    SingleRoundType type;
    std::vector<std::string> scores;  // rows in stored order
    bool classic, survival, arcade;   // the marks shown
  };
  // Each step starts from the tab before it. Memory comes right after Arcade to show that the
  // Arcade mark stays on, and the return to Classic shows that the rows are filled again after two
  // empty lists.
  const std::vector<Tab> tabs = {
      {SingleRoundType::Classic, {"900", "1500.5", "300"}, true, false, false},
      {SingleRoundType::Survival, {"42"}, false, true, false},
      {SingleRoundType::Arcade, {}, false, false, true},
      {SingleRoundType::Memory, {}, false, false, true},  // another kind leaves the marks
      {SingleRoundType::Classic, {"900", "1500.5", "300"}, true, false, false},
  };
  bool first = true;
  for (const Tab& t : tabs) {
    SCOPED_TRACE(static_cast<int>(t.type));
    // The lobby button has loaded the first tab already, so tapping it again would add a third
    // sound.
    if (!first) b->doClick(t.type);
    // The lobby button sounds, and so does the tab it loads.
    EXPECT_EQ(played("Audio/tap_button"), first ? 2 : 1);
    first = false;
    engine::AudioLog::clear();
    frame();
    EXPECT_EQ(b->classicButtonOpen_->activeSelf(), t.classic);
    EXPECT_EQ(b->survivalButtonOpen_->activeSelf(), t.survival);
    EXPECT_EQ(b->arcadeButtonOpen_->activeSelf(), t.arcade);
    // Has to be an ASSERT: the loop below indexes t.scores by row.
    ASSERT_EQ(b->rowCount(), static_cast<int>(t.scores.size()));
    for (int i = 0; i < b->rowCount(); ++i) {
      BoardSingleRoundScoreLocalRankItem* row = b->row(i);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(text(row->indexTxt_), std::to_string(i + 1));
      EXPECT_EQ(text(row->scoreTxt_), t.scores[i]);
      EXPECT_EQ(text(row->playerNameTxt_), "小明");
      EXPECT_NE(row->borderImg_->sprite(), nullptr);
      EXPECT_NE(row->badgeImg_->sprite(), nullptr);
    }
  }
  EXPECT_EQ(text(b->row(1)->roundTxt_), "20");
  // Without a stored name the rows say "NickName".
  gm_->saveLocalData("LocalPlayerName", "");
  // Classic is already the open tab. Tapping it again loads its rows anew, and they pick up the
  // changed name.
  b->classicButtonClick();
  EXPECT_EQ(text(b->row(0)->playerNameTxt_), "NickName");
}

TEST_F(SingleRankBoardsTest, GlobalOpensTheServerListOfTheKindSubmitSwitchesOffGamecenterDoesNothing) {
  // Empty lists for the two kinds asked for, so the requests succeed and no error board gets in
  // the way.
  lists_[1] = {{"roundPlayers", json::array()}};
  lists_[3] = {{"roundPlayers", json::array()}};
  struct Case {
    SingleRoundType loaded;  // Undefined: the board was never loaded
    int asked;
  };
  // A board that was never loaded asks for Classic (1); one loaded with Arcade asks for Arcade
  // (3).
  for (const Case c : {Case{SingleRoundType::Undefined, 1}, Case{SingleRoundType::Arcade, 3}}) {
    SCOPED_TRACE(static_cast<int>(c.loaded));
    requests_.clear();
    auto* b = gm_->canvas()->show<BoardSingleRoundScoreLocalRank>();
    ASSERT_NE(b, nullptr);
    if (c.loaded != SingleRoundType::Undefined) b->LoadData(c.loaded);
    b->gamecenterButton_->press();
    settleQueue();
    EXPECT_TRUE(requests_.empty());
    b->submitButton_->press();
    EXPECT_FALSE(b->submitButton_->interactable());
    settleQueue();
    EXPECT_TRUE(requests_.empty()) << "submit sends nothing";
    b->globalButton_->press();
    settleQueue();
    auto* server = board<BoardSingleRoundScoreRank>();
    ASSERT_NE(server, nullptr);
    ASSERT_EQ(sent(ListRoute).size(), 1u);
    EXPECT_EQ(sent(ListRoute)[0]["roundType"], c.asked);
    // The server list is closed before the local one. The two frames after that let both boards
    // go, so the next case can't find them through board<>().
    server->closeButton_->press();
    b->blackButton_->press();
    frame();
    frame();
    EXPECT_EQ(board<BoardSingleRoundScoreRank>(), nullptr);
    EXPECT_EQ(board<BoardSingleRoundScoreLocalRank>(), nullptr);
  }
}

// ------------------------------------------------------------------ the server rank board

TEST_F(SingleRankBoardsTest, TheServerListShowsTheReplyInOrderAndBlinksTheOwnRowInPlace) {
  // The own row sits in the middle, so a board that moved it to the top or added a copy at the end
  // would fail the checks on order and count. Arcade gets no list and is therefore refused further
  // down.
  lists_[2] = {{"roundPlayers", {entry(1, "海星", 9000, 15), entry(Me, "我", 7000, 11), entry(3, "小鱼", 10)}}};
  lists_[1] = {{"roundPlayers", {entry(1, "海星", 800)}}};
  auto* b = gm_->canvas()->show<BoardSingleRoundScoreRank>();
  ASSERT_NE(b, nullptr);
  b->LoadData(SingleRoundType::Survival);
  settleQueue();
  frame();
  EXPECT_TRUE(b->survivalButtonOpen_->activeSelf());
  EXPECT_FALSE(b->classicButtonOpen_->activeSelf());
  ASSERT_EQ(sent(ListRoute).size(), 1u);
  EXPECT_EQ(sent(ListRoute)[0]["roundType"], 2);
  ASSERT_EQ(b->rowCount(), 3) << "no second copy of the own row";
  const std::vector<std::string> names = {"海星", "我", "小鱼"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text(b->row(i)->indexTxt_), std::to_string(i + 1));
    EXPECT_EQ(text(b->row(i)->playerNameTxt_), names[i]);
    // Only row 1 has the playerId Me. Index, round and badge each carry their own blink, so they
    // are checked one by one.
    EXPECT_EQ(blinking(b->row(i)->indexTxt_.get()), i == 1);
    EXPECT_EQ(blinking(b->row(i)->roundTxt_.get()), i == 1);
    EXPECT_EQ(blinking(b->row(i)->badgeImg_.get()), i == 1);
  }
  EXPECT_EQ(text(b->row(1)->scoreTxt_), "7000");
  EXPECT_EQ(text(b->row(1)->roundTxt_), "11");
  EXPECT_TRUE(b->ownRowFound());
  EXPECT_EQ(text(b->noRankDataText_), "");
  // A list without the player says so; back on a list that holds the player the text empties.
  b->classicButtonClick();
  settleQueue();
  frame();
  EXPECT_EQ(b->rowCount(), 1);
  EXPECT_EQ(text(b->noRankDataText_), "玩家未上榜");
  b->survivalButtonClick();
  settleQueue();
  frame();
  EXPECT_EQ(b->rowCount(), 3);
  EXPECT_EQ(text(b->noRankDataText_), "");
  // A refused request: no rows, not ranked.
  b->arcadeButtonClick();
  // The refused request waits behind the error board, which must be clicked before the queue can
  // settle.
  ASSERT_TRUE(until([&] { return errorBoard() != nullptr; }));
  errorBoard()->Click();
  settleQueue();
  frame();
  EXPECT_EQ(b->rowCount(), 0);
  EXPECT_EQ(text(b->noRankDataText_), "玩家未上榜");
  // -1 stands for no score, even though the Classic list shown earlier held a run of 800.
  EXPECT_EQ(BoardSingleRoundScoreRank::getHighScore(SingleRoundType::Classic), -1);
}

TEST_F(SingleRankBoardsTest, WithoutPlayerDataEveryRowShowsAndNoneIsOwn) {
  lists_[3] = {{"roundPlayers", {entry(Me, "我", 7000), entry(2, "b", 10)}}};
  // Cleared after SetUp. The entry with the id Me is still in the reply, but with no current
  // player there is nothing to match it with, so the board says not ranked.
  gm_->playerData = nullptr;
  auto* b = gm_->canvas()->show<BoardSingleRoundScoreRank>();
  b->LoadData(SingleRoundType::Arcade);
  settleQueue();
  frame();
  EXPECT_EQ(b->rowCount(), 2);
  EXPECT_FALSE(blinking(b->row(0)->indexTxt_.get()));
  EXPECT_EQ(text(b->noRankDataText_), "玩家未上榜");
}

TEST_F(SingleRankBoardsTest, RepliesOfTabsLeftBehindAreDropped) {
  // The lists have 2, 1 and 3 rows, so rows left over from another tab change the count. Only
  // Classic holds the player, so the own-row flag also tells which reply was used.
  lists_[1] = {{"roundPlayers", {entry(Me, "我", 500), entry(2, "c1", 400)}}};
  lists_[2] = {{"roundPlayers", {entry(3, "s1", 900)}}};
  lists_[3] = {{"roundPlayers", {entry(4, "a1", 100), entry(5, "a2", 90), entry(6, "a3", 80)}}};
  struct Case {
    const char* name;
    std::vector<SingleRoundType> taps;  // in one frame
    std::vector<std::string> rows;
    std::string notRanked;
  };
  // "Away and back" has two requests for Classic with one for Arcade between them, and must end
  // with two rows, not four. The same tab twice must likewise give s1 once.
  const std::vector<Case> cases = {
      {"three tabs",
       {SingleRoundType::Classic, SingleRoundType::Survival, SingleRoundType::Arcade},
       {"a1", "a2", "a3"},
       "玩家未上榜"},
      {"away and back",
       {SingleRoundType::Classic, SingleRoundType::Arcade, SingleRoundType::Classic},
       {"我", "c1"},
       ""},
      {"the same tab twice", {SingleRoundType::Survival, SingleRoundType::Survival}, {"s1"}, "玩家未上榜"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* b = gm_->canvas()->show<BoardSingleRoundScoreRank>();
    ASSERT_NE(b, nullptr);
    // No frame runs between the taps, so later tabs are chosen before the earlier replies have
    // been handled.
    for (SingleRoundType t : c.taps) b->doClick(t);
    settleQueue();
    frame();
    std::vector<std::string> rows;
    for (int i = 0; i < b->rowCount(); ++i) rows.push_back(text(b->row(i)->playerNameTxt_));
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(text(b->noRankDataText_), c.notRanked);
    // An empty text and a found own row go together: the board shows the not-ranked text exactly
    // when the list lacks the player.
    EXPECT_EQ(b->ownRowFound(), c.notRanked.empty());
    // Destroyed at once, so the next case begins with a new board and no rows or pending tab from
    // this one.
    engine::SceneObject::destroyImmediate(&b->object());
  }
}

}  // namespace
}  // namespace roundstest
