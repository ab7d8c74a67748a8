// A single-player run that ends (no move left) in the window: the banners
// lead to the score board over the board, which shows the run's score and
// round with the new-best mark and enters the run into the kind's list; OK
// leads to the lobby once both runs are sent. Screenshot: single-run-score.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/LocalRecords.h"
#include "app/scenes/AppScenes.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "single/rank/BoardSingleRoundScore.h"
#include "single/SingleCapMatchData.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"
#include "support/SingleWindow.h"
#include "tests/app/errors/AppTestSupport.h"

using namespace singletest;

namespace {
// The game server answers every request at once with an empty reply, and records the routes.
void answerEverything(std::vector<std::string>& routes) {
  engine::Settings::shared().loadFile(GAME_BINARY_DIR "/assets/Settings/deployment.json");
  NSPomeloManager* client = NSPomeloManager::current();
  apptest::Script script = [client, &routes](const std::string& route, const nlohmann::json&) {
    if (route == NSPomeloManager::gateRoute)
      return apptest::Outcome{nlohmann::json{{"code", 200}, {"host", "127.0.0.1"}, {"port", 1}}};
    routes.push_back(route);
    const std::string prefix = engine::Settings::shared().text("payloadDesKeyPrefix");
    return apptest::Outcome{nlohmann::json{
        {"code", 200}, {"msg", "3" + client->EncryptDES(nlohmann::json::object().dump(), prefix + "3")}}};
  };
  client->setConnectionFactory(
      [script](const std::string&, int, PomeloHandshakeCallback handshake, float, ConnectType) {
        auto c = std::make_shared<apptest::ScriptedConnection>(script);
        handshake(*c, nlohmann::json::object(), nullptr);
        return c;
      });
  client->ConnectGate("127.0.0.1", 1);
}

template <class T>
T* find(const char* name) {
  engine::SceneObject* o = engine::SceneObject::find(name);
  return o ? o->getComponent<T>() : nullptr;
}
}  // namespace

TEST(SingleRunScoreWindowTest, ARunThatEndsShowsItsScoreBoardWithTheNewBestMark) {
  useDummyDrivers();
  SingleHarness h;
  engine::Window window;
  ASSERT_TRUE(openBoardWindow(window, h.engine()));
  SingleFixture f;
  f.round = 1;
  f.kind = SingleRoundType::Survival;
  h.startRound(f, 3);
  ASSERT_TRUE(h.runUntilIdle());
  h.steps(110);  // the start banner has closed
  GameManager* game = GameManager::current();
  game->playerData = std::make_shared<PlayerData>();
  game->playerData->singleRankDatas[SingleRoundType::Survival].push_back(
      BoardSingleRoundScore::rankEntry(1.f, 2, SingleRoundType::Survival, NSObj::default_time()));
  h.gm().saveData->score = 12345.f;
  h.gm().saveData->round = 6;  // as if the run had come this far
  std::vector<std::string> routes;
  answerEverything(routes);
  h.gm().noMove();
  // No move, then the over board, then the score board.
  ASSERT_TRUE(
      h.engine().runUntil([] { return find<BoardSingleRoundScore>("BoardSingleRoundScore") != nullptr; }, 400, kStep));
  auto* score = find<BoardSingleRoundScore>("BoardSingleRoundScore");
  h.steps(1);
  EXPECT_EQ(score->scoreTxt_->text(), "12345");
  EXPECT_EQ(score->roundTxt_->text(), "6");
  EXPECT_TRUE(score->newScoreTxt_->object().activeSelf());
  EXPECT_EQ(game->playerData->singleRankDatas[SingleRoundType::Survival].size(), 2u);
  // OK comes once both runs have been sent.
  EXPECT_FALSE(score->okButton_->object().activeSelf());
  ASSERT_TRUE(h.engine().runUntil([&] { return score->uploaded(); }, 300, kStep));
  EXPECT_TRUE(score->okButton_->object().activeSelf());
  EXPECT_EQ(std::count(routes.begin(), routes.end(), "game.activityHandler.finishSingleGameRound"), 2);
  h.steps(40);
  const std::string file = std::string(GAME_BINARY_DIR) + "/single-run-score.png";
  bool drawn = false;
  for (int i = 0; i < 30 && !drawn; ++i) {
    ASSERT_TRUE(window.screenshot(file));
    // The mark's red letters, 35 px above the middle of the screen.
    for (int x = 240; x <= 400 && !drawn; x += 2) {
      const engine::Color c = window.pixel(x, 568 - 35);
      drawn = c.r > 0.6f && c.g < 0.4f && c.b < 0.4f;
    }
    if (!drawn) h.steps(1);
  }
  EXPECT_TRUE(drawn);
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  AppScenes::registerAll();
  score->okButton_->press();
  ASSERT_TRUE(h.engine().runUntil([&] { return h.engine().activeScene() == 5; }, 100, kStep));
  window.close();
  engine::SceneRegistry::shared().clear();
}
