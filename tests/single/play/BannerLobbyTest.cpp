// The round banners' follow-ups and times on the headless clock (the start
// banner's clock and help, the goal's reload, the bonus round's result with
// the perfect bonus and its carry, the over board by mode) and the
// single-player lobby: the run buttons by saved run, the two boards' hand-over
// writes and guards, the score text.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "single/banners/SingleBanners.h"
#include "single/community/SingleLobbyBoards.h"
#include "single/community/SingleLobbyButtons.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleGameScene.h"
#include "single/SingleHud.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// Looks the round data up afresh on each call, so a check sees what a click or banner has just put
// there; the game manager and its round data must already exist.
SingleRoundData& run() { return *GameManager::current()->currentSingleRoundData; }

// Finds a scene object by name, then its component. Null means that either one is absent, which is
// how the tests check that a board has closed. The pointer is raw, so look the board up again
// after steps that may have destroyed it.
template <class T>
T* board(const char* name) {
  engine::SceneObject* o = engine::SceneObject::find(name);
  return o ? o->getComponent<T>() : nullptr;
}

// Steps until the single-game scene holds a new controller; false at the bound.
bool reloaded(SingleHarness& h, SingleGameManager* old, int maxSteps) {
  // The first test covers the moment between two scenes when no controller exists. The old pointer
  // is only compared and never followed, since its object may be gone by then.
  return h.engine().runUntil([old] { return SingleGameManager::existing() && SingleGameManager::existing() != old; },
                             maxSteps, kStep);
}

// Registers the app's scenes for tests that load one, and empties the shared registry at the end.
// Declared before the harness, it is destroyed after it, so the scenes stay registered for the
// harness's whole life.
struct Scenes {
  Scenes() { AppScenes::registerAll(); }
  ~Scenes() { engine::SceneRegistry::shared().clear(); }
};
}  // namespace

TEST(SingleBannerTest, TheStartBannerShowsTheRoundThenStartsTheArcadeClockAndTheHelp) {
  SingleHarness h;
  SingleFixture f;
  f.kind = SingleRoundType::Arcade;
  f.round = 7;
  f.helpId = "BoardHelpArcade";
  h.startRound(f, 1);
  // Default system data goes in before the first step, well ahead of the follow-up that opens the
  // help.
  GameManager::current()->localSystemData = std::make_shared<LocalSystemData>();
  h.steps(1);
  auto* start = board<BoardSingleRoundStart>("BoardSingleRoundStart");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->roundTxt_->text(), "7");
  // With the step above this makes 98 steps of 0.02 s, just short of the banner's 2 s; the four
  // steps further down bring it to 2.04 s.
  h.steps(97);  // 1.96 s
  EXPECT_FALSE(h.gm().singleTimeText->isCounting());
  EXPECT_NE(board<BoardSingleRoundStart>("BoardSingleRoundStart"), nullptr);
  h.steps(4);
  EXPECT_TRUE(h.gm().singleTimeText->isCounting());
  EXPECT_EQ(board<BoardSingleRoundStart>("BoardSingleRoundStart"), nullptr);
  // The help must be the last board opened, under the name the fixture gave as helpId.
  EXPECT_EQ(h.gm().boardsOpened.back(), "BoardHelpArcade");
}

TEST(SingleBannerTest, EndBannersLeadToTheOverBoardAndItToTheScoreBoardOfTheMode) {
  EXPECT_STREQ(BoardSingleRoundOver::scoreBoardFor(false), "BoardSingleRoundScore");
  EXPECT_STREQ(BoardSingleRoundOver::scoreBoardFor(true), "BoardActivityChallengeRoundScore");
  // Both ways of losing are called through member pointers, each in a fresh harness, because they
  // must share the same timing.
  for (auto end : {&SingleGameManager::noMove, &SingleGameManager::arcadeRoundTimeup}) {
    SingleHarness h;
    SingleFixture f;
    f.kind = SingleRoundType::Arcade;
    h.startRound(f, 1);
    ASSERT_TRUE(h.runUntilIdle());
    (h.gm().*end)();
    h.steps(1);
    EXPECT_EQ(board<BoardSingleRoundOver>("BoardSingleRoundOver"), nullptr);
    h.steps(101);  // 2.04 s
    EXPECT_NE(board<BoardSingleRoundOver>("BoardSingleRoundOver"), nullptr);
    // Another 3 s is enough for the over board to have given way.
    h.steps(150);
    EXPECT_EQ(board<BoardSingleRoundOver>("BoardSingleRoundOver"), nullptr);
  }
}

TEST(SingleBannerTest, TheBonusRoundResultPaysThePerfectBonusOnceAndReloads) {
  // The order of the arguments matters: 3 and 1 give 30000, but 1 and 3 give 20000.
  EXPECT_EQ(BoardSingleBonusRoundClear::perfectBonus(3, 1), 30000);
  EXPECT_EQ(BoardSingleBonusRoundClear::perfectBonus(2, 2), 20000);
  EXPECT_EQ(BoardSingleBonusRoundClear::perfectBonus(1, 3), 20000);
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty);
    Scenes scenes;
    SingleHarness h;
    SingleFixture f;
    f.kind = SingleRoundType::Memory;
    f.difficulty = 3;
    f.round = 4;
    h.startRound(f, 1);
    h.steps(300);
    SingleGameManager* gm = &h.gm();
    gm->saveData->score = 5000.f;
    if (empty)
      for (auto& e : gm->saveData->capDic.entries()) engine::SceneObject::destroy(&e.value->object());
    // Gives the destroyed caps a step to go before the time-up call, which must then find the
    // board empty.
    h.steps(1);
    gm->bonusRoundTimeup();
    h.steps(1);
    auto* result = board<BoardSingleBonusRoundClear>("BoardSingleBonusRoundClear");
    ASSERT_NE(result, nullptr);
    h.steps(160);  // 3.2 s
    EXPECT_EQ(result->perfectTxt_->text(), empty ? "完美通关:30000" : "");
    EXPECT_EQ(result->perfectFX_->activeSelf(), empty);
    // The score was set on the controller's save data but is read here from the game manager's
    // round data: 5000 + 30000 = 35000 with the bonus, 5000 without.
    EXPECT_FLOAT_EQ(run().score, empty ? 35000.f : 5000.f);
    // Reloads 5 s after opening, 6 s with the bonus.
    h.steps(empty ? 135 : 85);
    // Counted from the time-up call, 1 + 160 + 135 steps are 5.92 s with the bonus and 1 + 160 +
    // 85 are 4.92 s without, so the old controller must still be there. The 15 steps allowed next
    // end at 6.22 s or 5.22 s.
    EXPECT_EQ(SingleGameManager::existing(), gm);
    EXPECT_TRUE(reloaded(h, gm, 15));
    EXPECT_EQ(h.engine().activeScene(), SingleGameScene::kSceneNumber);
  }
}

TEST(SingleBannerTest, TheGoalBannerReloadsTheSceneWithOnlyTheHandOver) {
  Scenes scenes;
  SingleHarness h;
  SingleFixture f;
  f.round = 1;
  h.startRound(f, 2);
  ASSERT_TRUE(h.runUntilIdle());
  SingleGameManager* gm = &h.gm();
  gm->saveData->score = 4321.f;
  gm->goNextRound();
  // The next row, so that the reloaded scene sets it up.
  f.round = 2;
  SingleHarness::loadTables(f);
  h.steps(99);
  // After 99 steps, 1.98 s, the banner must not have reloaded yet; the bound below allows until
  // 2.28 s.
  EXPECT_EQ(SingleGameManager::existing(), gm);
  ASSERT_TRUE(reloaded(h, gm, 15));
  h.steps(2);  // the scene's controller starts the round on its first frame
  SingleGameManager* next = SingleGameManager::existing();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, gm);
  EXPECT_TRUE(next->roundStarted()) << next->setupError();
  EXPECT_EQ(next->saveData->round, 2);
  EXPECT_FLOAT_EQ(next->saveData->score, 4321.f);
  EXPECT_FALSE(next->roundEnded());
}

// ---------------------------------------------------------------- the lobby

TEST(SingleLobbyTest, ScoreTextShowsThePlayersScoreOrTenThousand) {
  EXPECT_EQ(ScoreTxt::textFor(0.f), "10000");
  EXPECT_EQ(ScoreTxt::textFor(-99.f), "10000");
  // A score above zero is shown as it is, fraction included.
  EXPECT_EQ(ScoreTxt::textFor(1234.5f), "1234.5");
}

TEST(SingleLobbyTest, ARunButtonOpensContinueOrNewOnlyForASavedRun) {
  for (bool saved : {false, true}) {
    Scenes scenes;
    SingleHarness h;
    GameManager* game = GameManager::current();
    // The preference store is shared, so a run left there would spoil the case without one.
    game->clearSingleRoundData(SingleRoundType::Survival, SingleGameMode::Single);
    // An empty JSON object under this key is enough to count as a saved run.
    if (saved) engine::PreferenceStore::shared().setString("SingleGameData_Survival_Single", "{}");
    h.engine().loadScene(static_cast<int>(NSSceneType::SingleCommunity));
    h.steps(2);
    auto* btn = board<BtnSurvival>("BtnSurvival");
    ASSERT_NE(btn, nullptr);
    ASSERT_NE(board<ScoreTxt>("ScoreTxt"), nullptr);
    EXPECT_EQ(board<ScoreTxt>("ScoreTxt")->score->text(), "10000");
    btn->closeClick();
    h.steps(1);
    auto* newOrOld = board<BoardSingleRoundNewOrOld>("BoardSingleRoundNewOrOld");
    auto* difficulty = board<BoardSingleModelDifficulty>("BoardSingleModelDifficulty");
    EXPECT_EQ(newOrOld != nullptr, saved);
    EXPECT_EQ(difficulty != nullptr, !saved);
    if (saved) {
      EXPECT_EQ(newOrOld->singleRoundType_, SingleRoundType::Survival);
      // Two taps and a close arrive with no step between them, and the first tap must win: the
      // saved run is gone at once, and within 20 steps (0.4 s) the difficulty board has replaced
      // this one.
      newOrOld->newGameClick();
      newOrOld->newGameClick();
      newOrOld->closeClick();
      EXPECT_FALSE(game->isHasSingleRoundData(SingleRoundType::Survival, SingleGameMode::Single));
      h.steps(20);
      difficulty = board<BoardSingleModelDifficulty>("BoardSingleModelDifficulty");
      ASSERT_NE(difficulty, nullptr);
      EXPECT_EQ(board<BoardSingleRoundNewOrOld>("BoardSingleRoundNewOrOld"), nullptr);
    }
    // Both paths meet here: without a saved run the board was opened by the button itself,
    // otherwise by the new-game choice.
    EXPECT_EQ(difficulty->singleRoundType_, SingleRoundType::Survival);
    // The click fills in the round data at once, so it is checked before any step; only the scene
    // change needs the two steps below.
    difficulty->mediumClick();
    EXPECT_EQ(run().round, 1);
    EXPECT_EQ(run().roundType, SingleRoundType::Survival);
    EXPECT_EQ(run().difficulty, SingleRoundDifficulty::Medium);
    EXPECT_EQ(run().gameMode, SingleGameMode::Single);
    EXPECT_FALSE(game->isLoadingSingleData);
    h.steps(2);
    EXPECT_EQ(h.engine().activeScene(), SingleGameScene::kSceneNumber);
  }
}

TEST(SingleLobbyTest, ContinueResumesTheSavedRunOnceAndCloseSlidesOutOnce) {
  Scenes scenes;
  SingleHarness h;
  GameManager* game = GameManager::current();
  engine::PreferenceStore::shared().setString("SingleGameData_Arcade_Single", "{}");
  h.engine().loadScene(static_cast<int>(NSSceneType::SingleCommunity));
  h.steps(2);
  board<BtnArcade>("BtnArcade")->closeClick();
  h.steps(1);
  auto* newOrOld = board<BoardSingleRoundNewOrOld>("BoardSingleRoundNewOrOld");
  ASSERT_NE(newOrOld, nullptr);
  newOrOld->closeClick();
  // Continue must still work after a close in the same frame.
  newOrOld->continueClick();
  EXPECT_TRUE(game->isLoadingSingleData);
  EXPECT_EQ(run().roundType, SingleRoundType::Arcade);
  EXPECT_EQ(run().gameMode, SingleGameMode::Single);
  // Lowering the flag by hand makes a second resume visible, as it would raise it again.
  game->isLoadingSingleData = false;
  newOrOld->continueClick();  // a second tap does nothing
  EXPECT_FALSE(game->isLoadingSingleData);
  // Removes the run written above, so that it does not reach later tests through the shared store.
  game->clearSingleRoundData(SingleRoundType::Arcade, SingleGameMode::Single);
}
