// A puzzle round end to end against the local server (a child process, with
// its sample players): chosen on the chapter map of the puzzle lobby, won in
// the single-game scene, shown with its stars on the result board, uploaded,
// listed on the puzzle star rank board with the player's own row, and still
// the player's after the server and the client have started again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "server/DevServerRounds.h"
#include "single/puzzle/BoardPuzzleRoundRank.h"
#include "single/puzzle/BoardSinglePuzzleBigRound.h"
#include "single/puzzle/BoardSinglePuzzleBigRoundChoose.h"
#include "single/puzzle/BoardSinglePuzzleRoundGoal.h"
#include "single/puzzle/BtnPuzzle.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"

namespace {

class PuzzleDevServerTest : public roundstest::DevServerRounds {
 protected:
  void seedServer() override {
    const std::string command = nettest::DevServerProcess::node() + " " + nettest::DevServerProcess::sourceDir() +
                                "/tools/devserver/samplePlayers.js --data " + (root_ / "data").string() + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // The local server stops and starts again on the same data folder.
  static void restartServer() {
    delete server_;
    server_ =
        new nettest::DevServerProcess({(root_ / "files").string(), (root_ / "data").string(),
                                       nettest::DevServerProcess::sourceDir() + "/assets/Settings/deployment.json"});
  }
  // Presses a button and runs two frames.
  void press(const engine::Handle<engine::Button>& b) {
    ASSERT_NE(b.get(), nullptr);
    b->press();
    frame();
    frame();
  }
  void toPuzzleLobby() {
    gm_->LoadSceneLevel(NSSceneType::PuzzleCommunity);
    frame();
    frame();
    ASSERT_TRUE(idle());
  }
  BoardSinglePuzzleBigRound* openMap() {
    auto* btn = board<BtnPuzzle>();
    if (!btn) return nullptr;
    btn->button->press();
    frame();
    return board<BoardSinglePuzzleBigRound>();
  }
};

TEST_F(PuzzleDevServerTest, ARoundWonFromTheMapIsOnTheStarListAndStaysAcrossRestarts) {
  ASSERT_TRUE(login());
  seed([](nlohmann::json& a) { a["name"] = "我"; });
  restart();
  ASSERT_TRUE(login());
  toPuzzleLobby();
  BoardSinglePuzzleBigRound* map = openMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->currentIndex, 0);
  EXPECT_EQ(map->puzzleStarsText_->text(), "0");
  press(map->page(0)->chooseBigButton_);
  auto* chooser = board<BoardSinglePuzzleBigRoundChoose>();
  ASSERT_NE(chooser, nullptr);
  ASSERT_EQ(chooser->entryCount(), 5);
  ASSERT_EQ(chooser->entry(1)->state(), BoardSinglePuzzleBigRoundChooseRoundItem::State::Locked);
  press(chooser->entry(1)->enterGameButton_);  // locked: nothing
  EXPECT_EQ(engine_->activeScene(), static_cast<int>(NSSceneType::PuzzleCommunity));
  ASSERT_EQ(chooser->entry(0)->state(), BoardSinglePuzzleBigRoundChooseRoundItem::State::Next);
  press(chooser->entry(0)->enterGameButton_);

  // The round is set up from the first chapter's table; it is won with no step used: 3 stars.
  ASSERT_TRUE(until([] {
    SingleGameManager* g = SingleGameManager::existing();
    return g && g->touchEnable;
  }));
  SingleGameManager* game = SingleGameManager::existing();
  EXPECT_EQ(game->saveData->round, 1);
  EXPECT_EQ(game->saveData->roundType, SingleRoundType::Puzzle);
  game->goNextRound();
  advance(1.1f);
  auto* goal = board<BoardSinglePuzzleRoundGoal>();
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(goal->text_->text(), "通关成功");
  advance(1.5f);
  for (const auto& star : goal->stars_) EXPECT_FLOAT_EQ(star->color().a, 1.f);
  EXPECT_TRUE(goal->nextRoundButton_->object().activeSelf());
  ASSERT_TRUE(idle());
  EXPECT_EQ(account()["puzzleRound"], 1);
  EXPECT_EQ(account()["puzzleStars"], 3);

  // Back in the puzzle lobby: the stars on the map and the player third on the star list.
  press(goal->closeButton_);
  ASSERT_TRUE(idle());
  ASSERT_EQ(engine_->activeScene(), static_cast<int>(NSSceneType::PuzzleCommunity));
  map = openMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->puzzleStarsText_->text(), "3");
  press(map->gamecenterButton_);
  ASSERT_TRUE(idle());
  frame();
  auto* rank = board<BoardPuzzleRoundRank>();
  ASSERT_NE(rank, nullptr);
  std::vector<std::string> names;
  for (int i = 0; i < rank->rowCount(); ++i) names.push_back(rank->row(i)->playerNameTxt_->text());
  EXPECT_EQ(names, (std::vector<std::string>{"海星", "小鱼", "我"}));
  EXPECT_TRUE(rank->ownRowFound());
  EXPECT_EQ(rank->myRankItem_->indexTxt_->text(), "3");
  EXPECT_EQ(rank->myRankItem_->scoreTxt_->text(), "1");
  EXPECT_EQ(rank->myRankItem_->starTxt_->text(), "3");

  // The server and the client start again: the rounds passed and the stars are still there.
  restartServer();
  restart();
  ASSERT_TRUE(login());
  ASSERT_NE(gm_->playerData, nullptr);
  EXPECT_EQ(gm_->playerData->puzzleRound, 1);
  EXPECT_EQ(gm_->playerData->puzzleStars, 3);
  toPuzzleLobby();
  map = openMap();
  ASSERT_NE(map, nullptr);
  press(map->page(0)->chooseBigButton_);
  chooser = board<BoardSinglePuzzleBigRoundChoose>();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->entry(0)->state(), BoardSinglePuzzleBigRoundChooseRoundItem::State::Passed);
  ASSERT_NE(chooser->entry(0)->roundData, nullptr);
  EXPECT_EQ(chooser->entry(0)->roundData->star, 3);
  EXPECT_EQ(chooser->entry(1)->state(), BoardSinglePuzzleBigRoundChooseRoundItem::State::Next);
}

}  // namespace
