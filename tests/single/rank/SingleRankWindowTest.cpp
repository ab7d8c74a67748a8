// The score board with its new-best mark, the local list and the server list
// with the player's row drawn by the window backend over the single-player
// lobby, against a scripted server. Screenshots land in the build folder
// (single-score.png, single-local-rank.png, single-server-rank.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/net/LoginRecords.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "single/rank/BoardSingleRoundScore.h"
#include "single/rank/BoardSingleRoundScoreLocalRank.h"
#include "single/rank/BoardSingleRoundScoreRank.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

using nlohmann::json;

// Adds a screenshot check to the inherited RoundsTest set-up; the test hangs its window on the
// inherited engine_ and drives the boards through gm_.
class SingleRankWindowTest : public RoundsTest {
 protected:
  // The size is read after a successful screenshot, because file_size throws when the file does
  // not exist. The 1000-byte floor rejects a file that was created but holds no real picture.
  bool shot(engine::Window& window, const char* name) {
    const std::string file = std::string(GAME_BINARY_DIR) + "/" + name;
    return window.screenshot(file) && std::filesystem::file_size(file) > 1000u;
  }
};

TEST_F(SingleRankWindowTest, TheScoreBoardAndBothListsAreDrawn) {
  // SDL reads the driver names when it starts, so they must be set before window.open. The dummy
  // drivers let the test run without a display or sound card.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Window window;
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window.open(options));
  window.attach(*engine_);
  scriptServer([this](const std::string& route, const json&) {
    if (route == "game.rankHandler.getSingleRoundPlayers") {
      json list = json::array();
      const char* names[] = {"海星", "小鱼", "我", "珊瑚", "海龟"};
      // Rounds run 20, 17, 14, 11, 8 and scores 98000, 86000, 74000, 62000, 50000. Row 2 carries
      // player id 7, the id given to the local player below, which is what lets the server list
      // find the player's own row.
      for (int i = 0; i < 5; ++i)
        list.push_back({{"round", 20 - 3 * i},
                        {"playerId", i == 2 ? 7 : 100 + i},
                        {"playerName", names[i]},
                        {"score", 98000 - 12000 * i},
                        {"borderId", 1 + i % 3},
                        {"badgeId", 1 + (i + 1) % 3}});
      return apptest::Outcome{sealed({{"roundPlayers", list}})};
    }
    return apptest::Outcome{sealed(json::object())};
  });
  gm_->user = std::make_shared<LoginUserData>();
  gm_->user->accountId = 42;
  auto p = std::make_shared<PlayerData>();
  p->setId(7);
  p->borderId = 3;
  p->badgeId = 2;
  gm_->playerData = p;
  gm_->saveLocalData("LocalPlayerName", "我");
  // The best earlier score is 61000.5, so the run's 74000 must earn the mark, and the three
  // entries plus that run make the four local rows expected later.
  for (float s : {52000.f, 61000.5f, 43000.f})
    p->singleRankDatas[SingleRoundType::Classic].push_back(
        BoardSingleRoundScore::rankEntry(s, 9, SingleRoundType::Classic, p->enterGameTime));
  gm_->isFirstLogining = false;
  gm_->LoadSceneLevel(NSSceneType::SingleCommunity);
  advance(0.3f);

  SingleGameManager* sgm = SingleGameManager::current();
  frame();
  sgm->saveData->roundType = SingleRoundType::Classic;
  sgm->saveData->score = 74000.f;
  sgm->saveData->round = 14;
  auto* score = dynamic_cast<BoardSingleRoundScore*>(gm_->showBoard("BoardSingleRoundScore", true));
  ASSERT_NE(score, nullptr);
  ASSERT_TRUE(until([&] { return score->uploaded(); }));
  // The mark blinks: shoot until it is drawn (its red letters on the line 35 px above the middle).
  EXPECT_TRUE(score->newScoreTxt_->object().activeSelf());
  // Each call takes a new picture and then scans row 285 from x 400 to 560, so one call tells
  // about one moment of the blinking.
  auto markDrawn = [&] {
    if (!shot(window, "single-score.png")) return false;
    for (int x = 400; x <= 560; x += 2) {
      const engine::Color c = window.pixel(x, 320 - 35);
      if (c.r > 0.6f && c.g < 0.4f && c.b < 0.4f) return true;
    }
    return false;
  };
  advance(0.6f);
  // No frame runs after a successful check, so the check below sees the same moment and leaves
  // that picture on disk.
  for (int i = 0; i < 40 && !markDrawn(); ++i) frame();
  EXPECT_TRUE(markDrawn());

  score->rankClick();
  advance(0.5f);
  auto* local = board<BoardSingleRoundScoreLocalRank>();
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->rowCount(), 4);
  EXPECT_TRUE(shot(window, "single-local-rank.png"));

  local->globalButtonClick();
  // The server list is built from a reply, so the request queue has to settle before its rows are
  // counted.
  settleQueue();
  advance(0.6f);
  auto* server = board<BoardSingleRoundScoreRank>();
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->rowCount(), 5);
  EXPECT_TRUE(server->ownRowFound());
  EXPECT_TRUE(shot(window, "single-server-rank.png"));
  window.close();
}

}  // namespace
}  // namespace roundstest
