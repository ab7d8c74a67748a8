// The in-round items against the local server, headless: a special item placed
// on a tapped cap, the steps item, the plain-cap item completing a line without
// a step, a refusal that changes nothing and a second tap while a request runs.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/net/ItemRoutes.h"
#include "app/net/NSPomeloManager.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "board/BoardLayers.h"
#include "board/BoardRandom.h"
#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/items/BoardColorSelect.h"
#include "board/items/BoardConsumeItem.h"
#include "board/items/UseItemController.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "tests/engine/net/DevServerProcess.h"
#include "tests/engine/net/SuiteDevServer.h"
#include "tests/rounds/support/RoundLoop.h"
#include "tests/rounds/support/RoundsTestSupport.h"

namespace fs = std::filesystem;

namespace roundstest {
namespace {

constexpr int kSteps = 1, kAlien = 3, kRocket = 4, kPlainCap = 9;
// Of each consumable the server grants a new account.
constexpr int kGranted = 3;

class ItemUseDevServerTest : public RoundsTest {
 protected:
  static void SetUpTestSuite() { server_ = nettest::SuiteDevServer::start("items-devserver", dir_, kGranted); }
  static void TearDownTestSuite() { nettest::SuiteDevServer::stop(server_, dir_); }
  void SetUp() override {
    RoundsTest::SetUp();
    if (!server_) GTEST_SKIP() << "the local server cannot run (node or its packages missing)";
    loop_ = std::make_unique<roundloop::RoundLoop>(*engine_, gm_);
    ASSERT_TRUE(loop_->login(server_->gate, "items-device-" + std::to_string(++devices_)));
    // The items of the entry reply become the player's owned items, as the login's sync does.
    gm_->playerData->syncItems();
  }

  // The board game of `round` for a player past round 2, without the round screens.
  CoreGameManager* enter(int round) {
    gm_->playerData->round = 10;
    gm_->gameRound = round;
    gm_->isLoadingData = false;
    gm_->LoadSceneLevel(NSSceneType::CoreGame);
    CoreGameManager* game = nullptr;
    const bool ready = loop_->until(
        [&] {
          game = CoreGameManager::existing();
          return game && game->onAddCapsEndExed && game->touchEnable && game->saveData->comboTimes == 0;
        },
        10.f);
    if (ready) loop_->advance(1.f);
    return ready ? game : nullptr;
  }
  BoardConsumeItem* cell(CoreGameManager* game, int id) {
    for (auto* c : game->itemsController->object().getComponentsInChildren<BoardConsumeItem>(true))
      if (c->consumeItem_ && c->consumeItem_->id() == id) return c;
    return nullptr;
  }
  // The server's count of an item in the player's record, as the last reply left it.
  int serverCount(int id) {
    auto it = gm_->playerData->serverItems.find(PlayerData::itemKey(id));
    return it == gm_->playerData->serverItems.end() ? 0 : it->second->itemNumber;
  }
  // Steps frames until `done` while the server answers, as a person waits: frames of no game time
  // while a reply is awaited, since the game's busy time-out counts game time.
  bool reply(const std::function<bool()>& done) { return loop_->untilReply(done); }
  bool requestsDone() { return !NSPomeloManager::current()->busy() && !loop_->find<BoardMaskUseItem>(); }
  // A colour cap on a cell without items.
  Cap* freeCap(CoreGameManager* game) {
    for (const auto& e : game->saveData->capDic.entries())
      if (Cap* c = e.value.get();
          c && isColorCapType(c->type) && !game->saveData->currentRoundItemDic.containsKey(e.key))
        return c;
    return nullptr;
  }
  // Uses of an item straight through the server, so that the client's count is more than the server holds.
  void useUp(int id, int times) {
    for (int i = 0; i < times; ++i) {
      UseItemWrapper r;
      r.itemId = id;
      r.classType = ClassType::ItemType;
      ASSERT_TRUE(r.async());
      ASSERT_TRUE(reply([&] { return !r.busy(); }));
      ASSERT_FALSE(r.hasServerError());
    }
  }

  static inline nettest::DevServerProcess* server_ = nullptr;
  static inline fs::path dir_;
  static inline int devices_ = 0;
  std::unique_ptr<roundloop::RoundLoop> loop_;
};

TEST_F(ItemUseDevServerTest, ASpecialItemBecomesTheTappedCapAfterTheServerAgrees) {
  CoreGameManager* game = enter(137);
  ASSERT_NE(game, nullptr);
  BoardConsumeItem* alien = cell(game, kAlien);
  ASSERT_NE(alien, nullptr);
  EXPECT_EQ(alien->consumeItem_->count, kGranted);
  const int steps = game->saveData->currentSteps;
  alien->useItemClick();
  Cap* target = freeCap(game);
  ASSERT_NE(target, nullptr);
  const CapPosition cell = target->pos;
  EXPECT_EQ(target->transform().parent(), &game->useItemController->transform()) << "lifted above the mask";
  target->selectClick();
  EXPECT_NE(loop_->find<BoardMaskUseItem>(), nullptr) << "the busy mask while the server answers";
  EXPECT_EQ(game->capAt(cell), target) << "nothing changes before the reply";
  ASSERT_TRUE(reply([&] { return requestsDone(); }));
  ASSERT_NE(game->capAt(cell), nullptr);
  EXPECT_EQ(game->capAt(cell)->type, CapType::Alien);
  EXPECT_EQ(alien->consumeItem_->count, kGranted - 1);
  EXPECT_EQ(alien->consumeItem_->currentNumber, 0);
  EXPECT_EQ(serverCount(kAlien), kGranted - 1);
  EXPECT_EQ(game->currentConsumeItem, nullptr);
  EXPECT_FALSE(game->useItemController->closeButton_->object().activeSelf());
  EXPECT_EQ(game->saveData->currentSteps, steps) << "an item use is no move";
  EXPECT_EQ(errorBoard(), nullptr);
  // Its one use of the round is spent.
  alien->useItemClick();
  EXPECT_FALSE(game->useItem);
}

TEST_F(ItemUseDevServerTest, ARefusedUseChangesNothingAndTheCloseButtonRestoresTheBoard) {
  useUp(kRocket, kGranted);  // the server holds none; the round starts with the count of the login
  gm_->playerData->serverItems[PlayerData::itemKey(kRocket)]->itemNumber = kGranted;
  CoreGameManager* game = enter(137);
  ASSERT_NE(game, nullptr);
  BoardConsumeItem* rocket = cell(game, kRocket);
  rocket->useItemClick();
  Cap* target = freeCap(game);
  const CapPosition at = target->pos;
  const CapType kind = target->type;
  target->selectClick();
  ASSERT_TRUE(reply([&] { return errorBoard() != nullptr; }));
  EXPECT_EQ(errorBoard()->code(), 2112);
  EXPECT_EQ(game->capAt(at), target) << "nothing changes while the error board is up";
  errorBoard()->Click();
  ASSERT_TRUE(reply([&] { return requestsDone(); }));
  EXPECT_FALSE(target->useItemDoing);
  EXPECT_EQ(game->capAt(at), target);
  EXPECT_EQ(target->type, kind);
  EXPECT_EQ(rocket->consumeItem_->count, kGranted);
  EXPECT_EQ(rocket->consumeItem_->currentNumber, 1);
  EXPECT_FALSE(game->useItem) << "no longer armed for taps";
  EXPECT_EQ(game->currentConsumeItem, rocket->consumeItem_) << "the target layer keeps the item";
  ASSERT_TRUE(game->useItemController->closeButton_->object().activeSelf());
  game->useItemController->closeButton_->press();
  EXPECT_EQ(game->currentConsumeItem, nullptr);
  EXPECT_EQ(target->transform().parent(), &game->capsLayer()->transform());
}

TEST_F(ItemUseDevServerTest, TheStepsItemAddsItsStepsOnceForTwoQuickTaps) {
  CoreGameManager* game = enter(137);
  ASSERT_NE(game, nullptr);
  BoardConsumeItem* steps = cell(game, kSteps);
  const int before = game->saveData->currentSteps;
  ASSERT_LT(before, 30);
  steps->useItemClick();
  steps->useItemClick();  // while the first request runs
  ASSERT_TRUE(reply([&] { return requestsDone(); }));
  EXPECT_EQ(game->saveData->currentSteps, before + steps->consumeItem_->effectValue);
  EXPECT_EQ(serverCount(kSteps), kGranted - 1);
  EXPECT_EQ(steps->consumeItem_->count, kGranted - 1);
  EXPECT_EQ(steps->consumeItem_->currentNumber, steps->consumeItem_->useNumber - 1);
}

TEST_F(ItemUseDevServerTest, ThePlainCapItemCompletesALineWithoutAStep) {
  CoreGameManager* game = enter(137);
  ASSERT_NE(game, nullptr);
  // A colour cap that, given another present colour, stands in a line.
  Cap* target = nullptr;
  int colour = 0;
  for (const auto& e : game->saveData->capDic.entries()) {
    Cap* c = e.value.get();
    if (!c || !isColorCapType(c->type) || game->saveData->currentRoundItemDic.containsKey(e.key)) continue;
    for (CapType t : game->presentCapTypes) {
      if (t == c->type) continue;
      const CapColor was = c->surfaceColor;
      c->surfaceColor = static_cast<CapColor>(static_cast<int>(t));
      const bool line = !game->findhSameCapsByTargetCap(c, game->saveData->capDic).empty();
      c->surfaceColor = was;
      if (line) {
        target = c;
        colour = static_cast<int>(t);
        break;
      }
    }
    if (target) break;
  }
  ASSERT_NE(target, nullptr);
  cell(game, kPlainCap)->useItemClick();
  BoardColorSelect* board = game->boardColorSelect_.get();
  ASSERT_NE(board, nullptr);
  BoardColorSelectItem* row = nullptr;
  for (auto* r : board->object().getComponentsInChildren<BoardColorSelectItem>(true))
    if (r->consumeItemColor_->effectValue == colour) row = r;
  ASSERT_NE(row, nullptr);
  row->useItemClick();
  const int steps = game->saveData->currentSteps;
  const int removed = game->saveData->currentRemovedCount;
  target->selectClick();
  ASSERT_TRUE(reply([&] { return requestsDone(); }));
  ASSERT_TRUE(loop_->until([&] { return game->touchEnable && game->saveData->comboTimes == 0; }, 20.f));
  EXPECT_GE(game->saveData->currentRemovedCount, removed + 3);
  EXPECT_EQ(game->saveData->currentSteps, steps);
  EXPECT_EQ(game->boardColorSelect_.get(), nullptr);
  EXPECT_EQ(serverCount(kPlainCap), kGranted - 1);
}

// The bot over item rounds and seeds, with boosters at the start and items of the bar used
// through the pointer: the bar's books and the board items' books hold after every move.
TEST_F(ItemUseDevServerTest, TheBotUsesItemsAndBoostersOverRoundsAndSeeds) {
  int used = 0, boosted = 0;
  for (int round : {105, 108, 129, 131, 137, 141}) {
    for (uint64_t seed = 1; seed <= 2; ++seed) {
      SCOPED_TRACE(::testing::Message() << "round " << round << " seed " << seed);
      // Two boosters of the coin shop go into the round, as its start board arms them.
      gm_->playerData->useItemList.clear();
      for (auto& row : NSEntityFactory::createBySource<ConsumeItem>())
        if (row->shopType == ShopType::Money && (row->id() == 6 + static_cast<int>(seed) || row->id() == 16))
          gm_->playerData->useItemList.push_back(row);
      BoardRandom::seed(seed * 101 + static_cast<uint64_t>(round));
      CoreGameManager* game = enter(round);
      ASSERT_NE(game, nullptr);
      int specials = 0;
      game->saveData->capDic.forEach([&specials](const std::string&, const engine::Handle<Cap>& h) {
        if (h.get() && isSpecialCapType(h->type)) ++specials;
      });
      EXPECT_GE(specials, 2) << "the boosters stand on the board";
      boosted += specials >= 2;
      BoardBot bot(*engine_, seed);
      ASSERT_TRUE(bot.checkItemCounts()) << bot.error();
      for (int move = 0; move < 12 && !game->roundWon && game->saveData->currentSteps > 0; ++move) {
        // As a person waits: the busy mask of a request still out (an item's use, an achievement's
        // upload) and the settling of the last move come first.
        ASSERT_TRUE(reply([&] { return requestsDone() && bot.settled(); }));
        ASSERT_TRUE(bot.waitForCount());
        bool usedOne = false;
        if (move % 3 == 1) {
          ASSERT_TRUE(bot.useAnItem(usedOne)) << bot.error();
          used += usedOne;
        }
        if (!usedOne && !bot.playOne(3000)) break;
        if (game->roundWon || !game->touchEnable) break;
        ASSERT_TRUE(bot.checkItems()) << bot.error();
        ASSERT_TRUE(bot.checkItemCounts()) << bot.error();
      }
      EXPECT_EQ(errorBoard(), nullptr) << (errorBoard() ? errorBoard()->code() : 0);
      gm_->LoadSceneLevel(NSSceneType::Community);
      loop_->advance(0.2f);
    }
  }
  EXPECT_GT(used, 10);
  EXPECT_GT(boosted, 8);
}

}  // namespace
}  // namespace roundstest
