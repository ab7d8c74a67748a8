// The adventure round loop end to end, headless, against the local server: a
// new player wins round 1 with the board bot, sees the goal banner and the
// result board, takes next round, and the rebuilt map opens round 2's start
// board 1.5 s later; round 2 runs out of steps, is given up, and restart
// brings its start board back at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/ui/Button.h"
#include "rounds/banners/RoundBanners.h"
#include "rounds/offers/BoardGameOverBuySteps.h"
#include "rounds/over/BoardRoundOver.h"
#include "rounds/start/BoardRoundNewOrOld.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/engine/net/SuiteDevServer.h"
#include "tests/rounds/support/RoundLoop.h"
#include "tests/rounds/support/RoundsTestSupport.h"

namespace fs = std::filesystem;

namespace roundstest {
namespace {

class RoundLoopEndToEndTest : public RoundsTest {
 protected:
  static void SetUpTestSuite() { server_ = nettest::SuiteDevServer::start("roundloop-devserver", dir_); }
  static void TearDownTestSuite() { nettest::SuiteDevServer::stop(server_, dir_); }

  void SetUp() override {
    RoundsTest::SetUp();
    if (!server_) GTEST_SKIP() << "the local server cannot run (node or its packages missing)";
    loop_ = std::make_unique<roundloop::RoundLoop>(*engine_, gm_);
    ASSERT_TRUE(loop_->login(server_->gate, "roundloop-device-" + std::to_string(++devices_)));
  }

  bool shown(const engine::Handle<engine::Button>& b) { return b && b->object().activeSelf(); }

  static inline nettest::DevServerProcess* server_ = nullptr;
  static inline fs::path dir_;
  static inline int devices_ = 0;
  std::unique_ptr<roundloop::RoundLoop> loop_;
};

TEST_F(RoundLoopEndToEndTest, AWonRoundLeadsToTheNextStartBoardAndALostOneBackToItsOwn) {
  roundloop::RoundLoop& loop = *loop_;
  gm_->LoadSceneLevel(NSSceneType::Community);
  ASSERT_TRUE(loop.startRound(1));
  BoardBot bot(*engine_, 11);
  ASSERT_TRUE(loop.playUntilEnd(bot)) << bot.error();
  ASSERT_NE(loop.find<BoardRoundGoal>(), nullptr) << "round 1 is won within its steps";

  // The banner, the result board with its stars, the upload, and the exits.
  BoardRoundOver* over = nullptr;
  ASSERT_TRUE(loop.untilReply([&] {
    over = loop.find<BoardRoundOver>();
    return over && !over->isExeCheck && shown(over->closeButton_);
  }));
  EXPECT_TRUE(over->isSucceed);
  EXPECT_TRUE(gm_->playerData->localRoundDatas.empty());
  ASSERT_EQ(gm_->playerData->serverRoundDatas.count(1), 1u);
  EXPECT_EQ(gm_->playerData->round, 1);
  ASSERT_TRUE(shown(over->nextRoundButton_));
  over->nextRoundButton_->press();

  // The map around round 2; its start board comes by itself 1.5 s after the map is built.
  ASSERT_TRUE(loop.until([&] { return loop.node(2) != nullptr; }, 2.f));
  float waited = 0.f;
  while (!loop.find<BoardRoundNewOrOld>() && waited < 3.f) {
    loop.frame();
    waited += roundloop::RoundLoop::Step;
  }
  ASSERT_NE(loop.find<BoardRoundNewOrOld>(), nullptr);
  EXPECT_GE(waited, 1.4f);
  EXPECT_LE(waited, 1.7f);

  // Round 2 with one step left: the steps run out, the offer is declined, the round is lost.
  ASSERT_TRUE(loop.startRound(2));
  CoreGameManager::existing()->saveData->currentSteps = 1;
  ASSERT_TRUE(loop.playUntilEnd(bot)) << bot.error();
  auto* offer = loop.find<BoardGameOverBuySteps>();
  ASSERT_NE(offer, nullptr);
  loop.frame();
  offer->closeButton_->press();
  ASSERT_TRUE(loop.until([&] { return loop.find<BoardRoundGameOver>() != nullptr; }, 1.f));
  ASSERT_TRUE(loop.until(
      [&] {
        over = loop.find<BoardRoundOver>();
        return over != nullptr;
      },
      3.f));
  EXPECT_FALSE(over->isSucceed);
  ASSERT_TRUE(shown(over->restartButton_));
  over->restartButton_->press();
  // The start board of the same round opens at once on the rebuilt map.
  ASSERT_TRUE(loop.until([&] { return loop.node(2) != nullptr; }, 2.f));
  ASSERT_TRUE(loop.until([&] { return loop.find<BoardRoundNewOrOld>() != nullptr; }, 0.1f));
  EXPECT_EQ(gm_->gameRound, 2);
}

}  // namespace
}  // namespace roundstest
