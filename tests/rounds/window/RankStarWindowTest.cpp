// The rank list, the star milestone board and a buy-plays board drawn by the
// window backend with the software renderer, against a scripted server.
// Screenshots land in the build folder (rounds-rank.png, rounds-star.png,
// rounds-star-collect.png, rounds-buy.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "rounds/activity/BoardBuyActivityTimes.h"
#include "rounds/rank/BoardRankList.h"
#include "rounds/star/BoardStar.h"
#include "support/RoundsTestSupport.h"

namespace roundstest {
namespace {

using nlohmann::json;

class RankStarWindowTest : public RoundsTest {
 protected:
  // False when the screenshot fails; the size is read only after a successful one, since file_size
  // throws on a missing file. The 1000-byte floor catches an empty or stub image but does not
  // compare what was drawn.
  bool shot(engine::Window& window, const char* name) {
    const std::string file = std::string(GAME_BINARY_DIR) + "/" + name;
    return window.screenshot(file) && std::filesystem::file_size(file) > 1000u;
  }
};

TEST_F(RankStarWindowTest, TheRankListTheStarBoardAndABuyBoardAreDrawn) {
  // SDL reads the driver names when it starts, so both are set before the window opens; the dummy
  // drivers need no display or sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Window window;
  engine::WindowOptions options;
  options.sound = false;
  ASSERT_TRUE(window.open(options));
  window.attach(*engine_);
  // Routes not named here get an empty sealed object, so the lobby's own requests still complete
  // and the queue can settle.
  scriptServer([this](const std::string& route, const json&) {
    if (route == "game.rankHandler.getRoundPlayersByRoundId") {
      json list = json::array();
      const char* names[] = {"海星", "小鱼", "我", "珊瑚", "海龟", "贝壳"};
      // Row i = 2 carries id 7, the id given to the player below, which lets the board find its
      // own row. Scores fall from 5000 to 3000 in steps of 400, and borders cycle 1, 2, 3 while
      // badges cycle 2, 3, 1.
      for (int i = 0; i < 6; ++i)
        list.push_back({{"round", 4},
                        {"playerId", i == 2 ? 7 : 100 + i},
                        {"playerName", names[i]},
                        {"score", 5000 - 400 * i},
                        {"borderId", 1 + i % 3},
                        {"badgeId", 1 + (i + 1) % 3}});
      return apptest::Outcome{sealed({{"roundPlayers", list}})};
    }
    if (route == "game.roundHandler.updateRoundStarDatas")
      return apptest::Outcome{sealed({{"roundStarStates", {2}},
                                      {"items", {{{"itemId", 3}, {"classType", 22}, {"itemNumber", 1}}}},
                                      {"outputGroupItems", {{{"itemId", 3}, {"classType", 22}, {"itemNumber", 1}}}}})};
    return apptest::Outcome{sealed(json::object())};
  });
  auto p = player(3, 20, 2);
  p->setId(7);
  // The helper leaves the total at 0 whatever stars its rounds hold, so the total is set by hand,
  // before the lobby builds.
  p->stars = 12;
  p->diamond = 25;
  p->activityArcadeBuyTimes = 2;
  gm_->isFirstLogining = false;
  openLobby();
  advance(0.5f);

  // Rounds 1 to 3 are recorded as collected, so 4 is the next one, and the scripted rank rows are
  // for it.
  RoundInfo* current = node(4);
  ASSERT_NE(current, nullptr);
  current->enterGameClick();
  advance(0.6f);
  ASSERT_NE(startBoard(), nullptr);
  startBoard()->rankClick();
  advance(0.6f);
  auto* rank = board<BoardRankList>();
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->rowCount(), 6);
  EXPECT_TRUE(rank->ownRowFound());
  EXPECT_TRUE(shot(window, "rounds-rank.png"));
  rank->closeClick();
  startBoard()->closeClick();
  advance(0.5f);

  gm_->lastShowBoard = "BoardStar";
  gm_->showBoard("BoardStar", true);
  advance(0.6f);
  auto* star = board<BoardStar>();
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->context_->transform().childCount(), 3);
  EXPECT_TRUE(shot(window, "rounds-star.png"));
  star->collectClick();
  // The picture is taken 0.4 s after the tap; the current milestone is checked only after a
  // further 1.5 s.
  advance(0.4f);
  EXPECT_TRUE(shot(window, "rounds-star-collect.png"));
  advance(1.5f);
  EXPECT_EQ(star->currentRoundStar->id(), 2);
  star->closeClick();
  advance(0.3f);

  gm_->showBoard("BoardBuyActivityArcadeTimes", true);
  advance(0.5f);
  auto* buy = board<BoardBuyActivityTimes>();
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->currentDiamond, 30);
  EXPECT_TRUE(shot(window, "rounds-buy.png"));
  window.close();
}

}  // namespace
}  // namespace roundstest
