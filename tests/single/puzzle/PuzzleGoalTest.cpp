// The puzzle round result board over a single-player round: its three forms
// with their titles and buttons, the stars of the player's best record at
// their times, the light for three stars, the hand-over its buttons write, no
// next round after the last one, and the board a puzzle win opens through the
// controller.
#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "app/records/SingleRound.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "single/puzzle/BoardSinglePuzzleRoundGoal.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {

using Goal = BoardSinglePuzzleRoundGoal;

struct Scenes {
  Scenes() { AppScenes::registerAll(); }
  ~Scenes() { engine::SceneRegistry::shared().clear(); }
};

// A round in play (its number `round`) with the player's record of it holding `star` stars
// (none below 0).
struct GoalRound {
  explicit GoalRound(int round, int star = -1) {
    h.buildScene();
    h.gm().saveData->round = round;
    GameManager* game = GameManager::current();
    game->playerData = std::make_shared<PlayerData>();
    game->playerData->puzzleRound = round;
    if (star >= 0) {
      auto d = std::make_shared<RoundData>();
      d->round = round;
      d->star = star;
      game->playerData->puzzleRoundDatas.insert_or_assign(round, d);
    }
    game->currentSingleRoundData = std::make_shared<SingleRoundData>();
    game->currentSingleRoundData->gameMode = SingleGameMode::Single;
  }
  Goal* open(const std::string& form) {
    h.gm().openSingleBoard("BoardSinglePuzzleRoundGoal", form);
    engine::SceneObject* o = engine::SceneObject::find("BoardSinglePuzzleRoundGoal");
    return o ? o->getComponent<Goal>() : nullptr;
  }
  SingleHarness h;
};

bool shown(const engine::Component* c) { return c->object().activeSelf(); }
float alphaOf(const engine::Component* c) { return c->object().getComponent<engine::CanvasRenderer>()->alpha(); }
// A star counts as shown once its own colour is opaque.
int starsShown(const Goal& g) {
  int n = 0;
  for (const auto& s : g.stars_) n += s->color().a > 0.99f;
  return n;
}

TEST(PuzzleGoalTest, EachFormShowsItsTitleInTheDefaultFontAndItsButtons) {
  struct Case {
    const char* form;
    const char* title;
    bool next, restart, swing;
  } cases[] = {{"Succeed", "通关成功", true, false, true},
               {"Failed", "通关失败", false, true, false},
               {"NoMove", "通关失败\n没有可以移动的", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    GoalRound r(3, 3);
    Goal* g = r.open(c.form);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->text_->text(), c.title);
    EXPECT_EQ(g->text_->font(), GameManager::current()->defaultFont);
    EXPECT_EQ(shown(g->nextRoundButton_.get()), c.next);
    EXPECT_EQ(shown(g->restartButton_.get()), c.restart);
    EXPECT_TRUE(shown(g->closeButton_.get()));
    EXPECT_EQ(shown(g->swing_.get()), c.swing);
    r.h.steps(100);
    EXPECT_EQ(starsShown(*g), c.next ? 3 : 0);
  }
  GoalRound r(3, 3);
  Goal* g = r.open("");
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->showForm("Other"));
  EXPECT_EQ(g->text_->text(), "");
}

TEST(PuzzleGoalTest, TheStarsOfTheBestRecordComeOneAfterAnotherAndThreeLightTheSwing) {
  struct Case {
    int star;
    // Stars shown after 0.38, 0.42, 0.82 and 1.22 s.
    int at[4];
  } cases[] = {{0, {0, 0, 0, 0}}, {1, {0, 1, 1, 1}}, {2, {0, 1, 2, 2}}, {3, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.star);
    GoalRound r(4, c.star);
    Goal* g = r.open("Succeed");
    ASSERT_NE(g, nullptr);
    int steps = 0;
    const int marks[4] = {19, 21, 41, 61};
    for (int i = 0; i < 4; ++i) {
      r.h.steps(marks[i] - steps);
      steps = marks[i];
      EXPECT_EQ(starsShown(*g), c.at[i]) << i;
    }
    EXPECT_EQ(shown(g->swing_.get()), c.star == 3);
    if (c.star != 3) continue;
    // The light: clear until 1 s, fading in over 0.7 s, turning once every 7 s.
    const float angle = g->swing_->transform().localEulerAngles().z;
    EXPECT_GT(alphaOf(g->swing_.get()), 0.2f);  // 1.22 s
    EXPECT_LT(alphaOf(g->swing_.get()), 0.5f);
    r.h.steps(30);  // 1.82 s
    EXPECT_FLOAT_EQ(alphaOf(g->swing_.get()), 1.f);
    EXPECT_NE(g->swing_->transform().localEulerAngles().z, angle);
    // The stars have grown to their size and faded in.
    EXPECT_FLOAT_EQ(g->stars_[2]->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(alphaOf(g->stars_[2].get()), 1.f);
  }
  {
    GoalRound early(4, 3);
    Goal* g = early.open("Succeed");
    early.h.steps(49);  // 0.98 s
    EXPECT_FLOAT_EQ(alphaOf(g->swing_.get()), 0.f);
  }
  // Without a record of the running round no star shows.
  GoalRound none(4);
  Goal* g = none.open("Succeed");
  none.h.steps(100);
  EXPECT_EQ(starsShown(*g), 0);
}

TEST(PuzzleGoalTest, TheButtonsHandOverTheNextOrTheSameRoundOrGoBackToThePuzzleLobby) {
  struct Case {
    const char* form;
    int round;
    void (Goal::*click)();
    int nextRound;  // 0: nothing starts
    NSSceneType scene;
  } cases[] = {
      {"Succeed", 5, &Goal::nextRoundClick, 6, NSSceneType::SingleGame},
      {"Failed", 5, &Goal::restartClick, 5, NSSceneType::SingleGame},
      {"NoMove", 12, &Goal::restartClick, 12, NSSceneType::SingleGame},
      {"Succeed", 12, &Goal::closeClick, 0, NSSceneType::PuzzleCommunity},
      {"Succeed", 15, &Goal::nextRoundClick, 0, NSSceneType::SingleGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.round));
    Scenes scenes;
    GoalRound r(c.round, 2);
    Goal* g = r.open(c.form);
    ASSERT_NE(g, nullptr);
    GameManager* game = GameManager::current();
    game->currentSingleRoundData->round = 99;
    game->isLoadingSingleData = true;
    const int before = r.h.engine().activeScene();
    (g->*c.click)();
    r.h.steps(2);
    const SingleRoundData& run = *game->currentSingleRoundData;
    if (c.nextRound == 0) {
      EXPECT_EQ(run.round, 99);
    } else {
      EXPECT_EQ(run.round, c.nextRound);
      EXPECT_EQ(run.roundType, SingleRoundType::Puzzle);
      EXPECT_EQ(run.difficulty, SingleRoundDifficulty::Easy);
      EXPECT_EQ(run.gameMode, SingleGameMode::Single);
      EXPECT_FALSE(game->isLoadingSingleData);
    }
    const bool moves = c.nextRound != 0 || c.scene == NSSceneType::PuzzleCommunity;
    EXPECT_EQ(r.h.engine().activeScene(), moves ? static_cast<int>(c.scene) : before);
  }
  // The last round of the last chapter: no next round is offered; the last of another chapter has one.
  for (auto [round, next] : {std::pair{15, false}, {10, true}}) {
    GoalRound r(round, 3);
    EXPECT_EQ(shown(r.open("Succeed")->nextRoundButton_.get()), next) << round;
  }
}

TEST(PuzzleGoalTest, APuzzleWinOpensTheBoardWithTheBestRecordsStars) {
  struct Case {
    const char* name;
    int passed;     // puzzle rounds passed before the win
    int kept;       // stars of the record of round 2 before the win (-1: none)
    int stepsLeft;  // of 20
    int shown;
  } cases[] = {{"a first pass with 2 stars", 1, -1, 9, 2}, {"a worse replay after 3 stars", 2, 3, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SingleHarness h;
    SingleFixture f;
    f.round = 2;
    h.startRound(f, 4);
    ASSERT_TRUE(h.runUntilIdle());
    SingleGameManager& gm = h.gm();
    auto row = std::make_shared<SingleRound>(*gm.currentSingleRound);
    row->roundType = SingleRoundType::Puzzle;
    row->steps = 20;
    row->star1 = 16;
    row->star2 = 12;
    row->star3 = 8;
    gm.currentSingleRound = row;
    gm.saveData->roundType = SingleRoundType::Puzzle;
    gm.saveData->currentSteps = c.stepsLeft;
    auto player = std::make_shared<PlayerData>();
    player->puzzleRound = c.passed;
    if (c.kept >= 0) {
      auto d = std::make_shared<RoundData>();
      d->round = 2;
      d->star = c.kept;
      player->puzzleRoundDatas.insert_or_assign(2, d);
    }
    GameManager::current()->playerData = player;
    gm.goNextRound();
    h.steps(52);
    engine::SceneObject* o = engine::SceneObject::find("BoardSinglePuzzleRoundGoal");
    ASSERT_NE(o, nullptr);
    Goal* g = o->getComponent<Goal>();
    EXPECT_EQ(g->text_->text(), "通关成功");
    h.steps(70);
    EXPECT_EQ(starsShown(*g), c.shown);
    EXPECT_EQ(shown(g->swing_.get()), c.shown == 3);
  }
}

}  // namespace
