// The challenge lobby board and start board against a scripted server: the
// pending scores sent kind by kind before the open type is asked, the kinds
// usable by open type, a refused open state, the buttons' sounds and boards;
// the start board's continue (offered only with a saved run of that kind in
// mode Activity, sending nothing), its new run at 0 plays, refused, and
// accepted with the hand-over and the play token.
#include <gtest/gtest.h>

#include "activity/ActivityTestSupport.h"
#include "app/counters/RewardFlights.h"
#include "app/records/LocalRecords.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Assets.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "rounds/activity/BoardActivityChallengeRound.h"
#include "rounds/activity/BoardActivityChallengeRoundStart.h"
#include "rounds/rank/BoardRankList.h"

namespace activitytest {
namespace {

// Drives the challenge lobby board and the start board through their buttons and click methods and
// checks requests, saved runs, player data, sounds and scene changes. The fixture adds three
// things to the scripted server of ActivityTest: default replies, saved runs written straight to
// the preference store, and unsent scores queued in the player data. Opening the lobby board runs
// its whole exchange until the client is idle; the start board is given its kind and one frame.
// Replies, refusals and saved runs have to be in place before the board or click that reads them.
constexpr const char* LoadChallenge = "game.activityHandler.loadActivityChallengeRound";
constexpr const char* StartChallenge = "game.activityHandler.startActivityChallengeRound";
constexpr const char* FinishChallenge = "game.activityHandler.finishActivityChallengeRound";

using Kind = SingleRoundType;
using Open = ChallengeRoundOpenType;

// Counts exact clip names since the log was last cleared, so a test clears the log right before
// the action it measures.
int played(const std::string& clip) {
  int n = 0;
  for (const auto& c : engine::AudioLog::clips()) n += c == clip;
  return n;
}

bool shown(const engine::Component* c) { return c && c->object().activeSelf(); }

class ChallengeTest : public ActivityTest {
 protected:
  void SetUp() override {
    ActivityTest::SetUp();
    gm_->playerData->activityChallengeRoundTimes = 5;
    // Type 4 opens all three kinds, and the 5 plays match the player data, so opening the lobby
    // changes no count. An accepted start answers 4, the new total and not a difference.
    replies_[LoadChallenge] = {{"challengeOpenType", 4}, {"activityChallengeRoundTimes", 5}};
    replies_[StartChallenge] = {{"activityChallengeRoundTimes", 4}};
  }
  BoardActivityChallengeRound* openLobbyBoard() {
    auto* b = gm_->canvas()->show<BoardActivityChallengeRound>();
    // Also confirms any error board on the way, so a refused load returns here like an accepted
    // one.
    settle();
    return b;
  }
  // The start board of `kind` after its first frame.
  BoardActivityChallengeRoundStart* openStart(Kind kind) {
    auto* start = gm_->canvas()->show<BoardActivityChallengeRoundStart>();
    if (!start) return nullptr;
    // The kind is set before the first frame, so the board already has it when it chooses its
    // buttons.
    start->loadData(kind);
    frame();
    return start;
  }
  // The key joins kind and mode, so a Survival run in mode Activity and one in mode Single are
  // kept side by side. The tests ask only whether a run exists, so a minimal text is enough.
  static void saveRun(Kind kind, SingleGameMode mode) {
    engine::PreferenceStore::shared().setString(
        std::string("SingleGameData_") + NSEnumName(kind) + "_" + NSEnumName(mode), "{\"round\":4}");
  }
  // The round is the same for each entry; the kind decides both the list it joins and the
  // roundType sent with it.
  std::shared_ptr<ChallengeRoundRankData> pending(Kind kind, float score) {
    auto e = std::make_shared<ChallengeRoundRankData>();
    e->score = score;
    e->round = 3;
    e->roundType = static_cast<int>(kind);
    gm_->playerData->rankDatas[kind].push_back(e);
    return e;
  }
};

// ------------------------------------------------------------------ the lobby board

TEST_F(ChallengeTest, TheOpenTaskSendsThePendingScoresKindByKindThenAsksWhichKindsAreOpen) {
  // Queued as Arcade, Classic, Survival but expected as 1, 2, 3: the order of sending follows the
  // kinds, not the order of queueing.
  pending(Kind::Arcade, 30.f);
  pending(Kind::Classic, 10.f);
  pending(Kind::Survival, 20.f);
  openLobbyBoard();
  std::vector<std::string> order;
  // Requests on other routes are skipped, so only the order of the finish and load calls matters.
  for (const auto& [route, body] : requests_)
    if (route == FinishChallenge)
      order.push_back("finish " + std::to_string(body["roundType"].get<int>()));
    else if (route == LoadChallenge)
      order.push_back("load");
  EXPECT_EQ(order, (std::vector<std::string>{"finish 1", "finish 2", "finish 3", "load"}));
  // Sent entries stay in their lists with the state changed, which is why front() can still be
  // read.
  for (Kind k : {Kind::Classic, Kind::Survival, Kind::Arcade})
    EXPECT_EQ(gm_->playerData->rankDatas[k].front()->sendArcadeState, SendArcadeState::OK);
}

// One open type from the server and the kinds it makes usable; 1 to 3 open a single kind, 0 none
// and 4 all of them.
struct OpenCase {
  const char* name;
  int openType;
  bool classic, survival, arcade;
};

class OpenTypeTest : public ChallengeTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTypeTest, OnlyTheOpenKindsStartAndRankButtonsAreUsable) {
  const OpenCase& c = GetParam();
  replies_[LoadChallenge]["challengeOpenType"] = c.openType;
  // Differs from the fixture's 5, so that the copied total can be told from the old one.
  replies_[LoadChallenge]["activityChallengeRoundTimes"] = 3;
  auto* b = openLobbyBoard();
  ASSERT_NE(b, nullptr);
  // A kind's start and rank buttons share one flag: a closed kind cannot have its ranking opened
  // either.
  const std::pair<engine::Button*, bool> buttons[] = {
      {b->classicButton_.get(), c.classic},   {b->classicRankButton_.get(), c.classic},
      {b->survivalButton_.get(), c.survival}, {b->survivalRankButton_.get(), c.survival},
      {b->arcadeButton_.get(), c.arcade},     {b->arcadeRankButton_.get(), c.arcade}};
  for (const auto& [button, usable] : buttons) {
    ASSERT_NE(button, nullptr);
    // A closed kind is still shown and only loses its interactable state, so both properties are
    // checked.
    EXPECT_TRUE(shown(button)) << button->object().name();
    EXPECT_EQ(button->isInteractable(), usable) << button->object().name();
  }
  EXPECT_EQ(gm_->playerData->activityChallengeRoundTimes, 3) << "the reply's totals are copied";
  EXPECT_FALSE(b->isExeCheck);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenTypeTest,
                         ::testing::Values(OpenCase{"Close", 0, false, false, false},
                                           OpenCase{"Classic", 1, true, false, false},
                                           OpenCase{"Survival", 2, false, true, false},
                                           OpenCase{"Arcade", 3, false, false, true},
                                           OpenCase{"AllOpen", 4, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeTest, ARefusedOpenStateLeavesTheKindButtonsAsLaidOut) {
  refused_ = {LoadChallenge};
  auto* b = openLobbyBoard();
  ASSERT_NE(b, nullptr);
  // Without an answer the buttons stay hidden, unlike open type 0, where they are shown but
  // unusable.
  for (engine::Button* button : {b->classicButton_.get(), b->survivalButton_.get(), b->arcadeButton_.get(),
                                 b->classicRankButton_.get(), b->survivalRankButton_.get(), b->arcadeRankButton_.get()})
    EXPECT_FALSE(shown(button)) << button->object().name();
  // The check's guard is released after a refusal too, not only after a reply.
  EXPECT_FALSE(b->isExeCheck);
  EXPECT_EQ(gm_->playerData->activityChallengeRoundTimes, 5);
}

TEST_F(ChallengeTest, KindAndRankButtonsOpenTheirBoardsWithTheKind) {
  auto* b = openLobbyBoard();
  struct Pair {
    engine::Button* start;
    engine::Button* rank;
    Kind kind;
  };
  for (const Pair& p : {Pair{b->classicButton_.get(), b->classicRankButton_.get(), Kind::Classic},
                        Pair{b->survivalButton_.get(), b->survivalRankButton_.get(), Kind::Survival},
                        Pair{b->arcadeButton_.get(), b->arcadeRankButton_.get(), Kind::Arcade}}) {
    SCOPED_TRACE(NSEnumName(p.kind));
    engine::AudioLog::clear();
    p.start->press();
    auto* start = board<BoardActivityChallengeRoundStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->singleRoundType_, p.kind);
    EXPECT_EQ(start->roundInfoTxt_->text(), BoardActivityChallengeRoundStart::kindName(p.kind));
    // The guard is free again once the start board is open; otherwise the next button pressed
    // could be ignored.
    EXPECT_FALSE(b->isExe);
    EXPECT_EQ(played("Audio/tap_button"), 1);
    // Destroyed at once so that the lookup for the next kind cannot find this board.
    engine::SceneObject::destroyImmediate(&start->object());
    p.rank->press();
    auto* rank = board<BoardActivityChallengeRoundRank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->singleRoundType_, p.kind);
    // The log is cleared once for each kind, so this is the start tap plus the rank tap.
    EXPECT_EQ(played("Audio/tap_button"), 2);
    engine::SceneObject::destroyImmediate(&rank->object());
    frame();
  }
}

TEST_F(ChallengeTest, CloseStartsTheLobbyMusicAndForgetsTheBoardWhileShopOnlyTaps) {
  // Set beforehand so that the empty name after closing shows a real reset.
  gm_->lastShowBoard = "BoardActivityChallengeRound";
  auto* b = openLobbyBoard();
  engine::AudioLog::clear();
  b->shopClick();
  frame();
  // Compares the whole log, so any further sound from the shop button would fail here.
  EXPECT_EQ(engine::AudioLog::clips(), std::vector<std::string>{"Audio/tap_button"});
  EXPECT_EQ(boards<BoardActivityChallengeRound>(), 1);
  b->closeClick();
  frame();
  EXPECT_EQ(played("Audio/tap_button"), 2);
  ASSERT_NE(gm_->backgroudMusic.get(), nullptr);
  ASSERT_NE(gm_->backgroudMusic->clip(), nullptr);
  EXPECT_EQ(gm_->backgroudMusic->clip()->path, "Audio/seawave");
  EXPECT_TRUE(gm_->lastShowBoard.empty());
  EXPECT_EQ(boards<BoardActivityChallengeRound>(), 0);
}

// ------------------------------------------------------------------ the start board

struct SavedCase {
  const char* name;
  // Undefined stands for no saved run at all.
  Kind saved;
  SingleGameMode mode;
  bool offered;
};

class ContinueOfferTest : public ChallengeTest, public ::testing::WithParamInterface<SavedCase> {};

// The start board is opened for Survival in each case, so kind and mode must both match. Continue
// and new game appear together; without a matching run the single new-game button takes their
// place.
TEST_P(ContinueOfferTest, ContinueIsOfferedOnlyForASavedRunOfTheKindInModeActivity) {
  const SavedCase& c = GetParam();
  if (c.saved != Kind::Undefined) saveRun(c.saved, c.mode);
  auto* start = openStart(Kind::Survival);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(shown(start->continueButton_.get()), c.offered);
  EXPECT_EQ(shown(start->newGameButton_.get()), c.offered);
  EXPECT_EQ(shown(start->onlyNewGameButton_.get()), !c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContinueOfferTest,
    ::testing::Values(SavedCase{"None", Kind::Undefined, SingleGameMode::Activity, false},
                      SavedCase{"SameKindActivity", Kind::Survival, SingleGameMode::Activity, true},
                      SavedCase{"SameKindSingle", Kind::Survival, SingleGameMode::Single, false},
                      SavedCase{"OtherKindActivity", Kind::Classic, SingleGameMode::Activity, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeTest, ContinueHandsTheSavedRunOverAndSendsNothing) {
  saveRun(Kind::Arcade, SingleGameMode::Activity);
  auto* start = openStart(Kind::Arcade);
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(shown(start->continueButton_.get()));
  // Kind and mode are set to other values first, so the checks below see what continuing wrote and
  // not leftovers.
  gm_->currentSingleRoundData->roundType = Kind::Classic;
  gm_->currentSingleRoundData->gameMode = SingleGameMode::Single;
  const size_t before = requests_.size();
  engine::AudioLog::clear();
  start->continueButton_->press();
  // Called directly, so it is the method's own guard that has to stop it; the sound count of 1
  // below confirms that.
  start->continueClick();  // a second tap does nothing
  EXPECT_EQ(gm_->currentSingleRoundData->roundType, Kind::Arcade);
  EXPECT_EQ(gm_->currentSingleRoundData->gameMode, SingleGameMode::Activity);
  EXPECT_TRUE(gm_->isLoadingSingleData);
  EXPECT_EQ(played("Audio/tap_button"), 1);
  frame();
  settle();
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::SingleGame);
  EXPECT_EQ(requests_.size(), before) << "continuing sends nothing";
  EXPECT_EQ(gm_->playerData->activityChallengeRoundTimes, 5) << "and spends no play";
  // Continuing leaves the saved run in the store, while an accepted new run deletes it.
  EXPECT_TRUE(gm_->isHasSingleRoundData(Kind::Arcade, SingleGameMode::Activity));
}

TEST_F(ChallengeTest, NewRunWithNoPlayLeftOffersTheBuyBoardAndSendsAndDeletesNothing) {
  saveRun(Kind::Classic, SingleGameMode::Activity);
  // The plays are checked before anything is sent or deleted, so the saved run survives a tap that
  // cannot start a game.
  gm_->playerData->activityChallengeRoundTimes = 0;
  auto* start = openStart(Kind::Classic);
  ASSERT_NE(start, nullptr);
  start->newGameButton_->press();
  settle();
  EXPECT_TRUE(open("BoardBuyActivityChallengeTimes"));
  // The guard is down again, so new game can be tapped once more after plays are bought.
  EXPECT_FALSE(start->isNewGameOK);
  EXPECT_TRUE(sent(StartChallenge).empty());
  EXPECT_TRUE(gm_->isHasSingleRoundData(Kind::Classic, SingleGameMode::Activity));
}

TEST_F(ChallengeTest, ARefusedStartKeepsTheSavedRunAndReleasesTheGuard) {
  saveRun(Kind::Classic, SingleGameMode::Activity);
  refused_ = {StartChallenge};
  auto* start = openStart(Kind::Classic);
  ASSERT_NE(start, nullptr);
  start->newGameClick();
  // The guard goes up within the click, before any reply, which is why the second click adds no
  // request.
  EXPECT_TRUE(start->isNewGameOK);
  start->newGameClick();  // while the first is under way
  settle();
  EXPECT_EQ(sent(StartChallenge).size(), 1u);
  EXPECT_FALSE(start->isNewGameOK) << "a refused start can be tried again";
  // The old run is dropped only on the server's yes; deleting it at the tap would lose it on this
  // refusal.
  EXPECT_TRUE(gm_->isHasSingleRoundData(Kind::Classic, SingleGameMode::Activity));
  EXPECT_EQ(gm_->playerData->activityChallengeRoundTimes, 5);
  EXPECT_EQ(boards<BoardActivityChallengeRoundStart>(), 1) << "the board stays open";
  EXPECT_EQ(boards<FlyActivityTimes>(), 0);
}

TEST_F(ChallengeTest, AnAcceptedStartDropsTheSavedRunHandsRoundOneOverAndFliesAToken) {
  auto* lobby = openLobbyBoard();  // the plays counter the token flies from
  ASSERT_NE(lobby, nullptr);
  saveRun(Kind::Survival, SingleGameMode::Activity);
  saveRun(Kind::Survival, SingleGameMode::Single);
  auto& run = *gm_->currentSingleRoundData;
  // Leftovers of another game, with round 7, Hard, mode Single and the loading flag set, so that
  // each field the start must reset shows its change.
  run.round = 7;
  run.difficulty = SingleRoundDifficulty::Hard;
  run.gameMode = SingleGameMode::Single;
  gm_->isLoadingSingleData = true;
  auto* start = openStart(Kind::Survival);
  ASSERT_NE(start, nullptr);
  engine::AudioLog::clear();
  start->newGameButton_->press();
  // Stops as soon as the reply is in, so the token is still flying for the checks below; settle
  // would run on for several idle frames.
  until([&] { return sent(StartChallenge).size() == 1 && !client_->busy(); });
  frame();
  EXPECT_EQ(played("Audio/tap_button"), 2) << "once on the tap, once on the server's yes";
  EXPECT_EQ(gm_->playerData->activityChallengeRoundTimes, 4);
  EXPECT_FALSE(gm_->isHasSingleRoundData(Kind::Survival, SingleGameMode::Activity));
  EXPECT_TRUE(gm_->isHasSingleRoundData(Kind::Survival, SingleGameMode::Single)) << "the player's own run stays";
  EXPECT_EQ(run.round, 1);
  EXPECT_EQ(run.roundType, Kind::Survival);
  EXPECT_EQ(run.difficulty, SingleRoundDifficulty::Easy);
  EXPECT_EQ(run.gameMode, SingleGameMode::Activity);
  EXPECT_FALSE(gm_->isLoadingSingleData);
  // The guard stays up after an accepted start, unlike a refused one, so no second start can be
  // sent while the token flies.
  EXPECT_TRUE(start->isNewGameOK);
  EXPECT_EQ(boards<FlyActivityTimes>(), 1) << "the play token flies";
  EXPECT_NE(gm_->CurrentSceneLevel(), NSSceneType::SingleGame) << "the scene loads when it arrives";
  // Only the token's arrival loads the scene, so the test has to run further frames to reach it.
  ASSERT_TRUE(until([&] { return gm_->CurrentSceneLevel() == NSSceneType::SingleGame; }));
}

TEST_F(ChallengeTest, CloseSlidesTheStartBoardOutWithoutASound) {
  auto* start = openStart(Kind::Classic);
  ASSERT_NE(start, nullptr);
  engine::AudioLog::clear();
  start->closeButton_->press();
  // The second close comes while the board is already sliding out and must do no harm.
  start->closeClick();
  EXPECT_TRUE(start->isClose);
  // Half a second is enough for the slide to end and the board to be removed.
  advance(0.5f);
  EXPECT_EQ(boards<BoardActivityChallengeRoundStart>(), 0);
  EXPECT_EQ(played("Audio/tap_button"), 0);
}

}  // namespace
}  // namespace activitytest
