// End to end against the local server, headless: a visitor's first login opens
// the single-player lobby; the mode choice opens the adventure lobby with the
// map around round 1; the next login opens the map at once; a start of round 1
// with a booster is charged on the server and the board-game scene opens with
// round 1.
#include <gtest/gtest.h>

#include "app/net/NSPomeloMessage.h"
#include "app/net/RoundRoutes.h"
#include "app/records/ClassicRound.h"
#include "app/records/ConsumeItems.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/data/NSEntityFactory.h"
#include "lobby/model/BoardModel.h"
#include "lobby/model/BtnModel.h"
#include "rounds/start/BoardMoneyConsumeItem.h"
#include "server/DevServerRounds.h"

namespace roundstest {
namespace {

class AdventureEndToEndTest : public DevServerRounds {};

TEST_F(AdventureEndToEndTest, FromTheFirstLoginToARoundStartedOnTheServer) {
  ASSERT_TRUE(login());
  EXPECT_EQ(gm_->CurrentSceneLevel(), NSSceneType::SingleCommunity) << "nothing chosen yet: the single-player lobby";
  EXPECT_EQ(gm_->playerData->round, 0) << "a new player has passed no round";

  // The mode button of the lobby opens the mode choice; the adventure mode loads the adventure lobby.
  BtnModel* modeButton = gm_->canvas()->object().getComponentInChildren<BtnModel>(true);
  ASSERT_NE(modeButton, nullptr);
  modeButton->button->onClick.invoke();
  frame();
  BoardModel* choice = board<BoardModel>();
  ASSERT_NE(choice, nullptr);
  choice->adventureModelButton_->onClick.invoke();
  EXPECT_EQ(gm_->getLocalData("DefaultCommunity"), "2");
  frame();
  frame();
  frame();
  ASSERT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community);
  ASSERT_NE(map(), nullptr);
  EXPECT_EQ(map()->gameRound, 1);
  ASSERT_NE(node(1), nullptr);
  EXPECT_TRUE(node(1)->highlight_->object().activeSelf()) << "round 1 is the current round";

  // The server knows rounds 1 and 2 passed, two coin-shop boosters owned and 10 energy.
  int booster = 0;
  for (auto& row : NSEntityFactory::createBySource<ConsumeItem>())
    if (row->shopType == ShopType::Money && !booster) booster = row->id();
  ASSERT_NE(booster, 0);
  seed([&](nlohmann::json& a) {
    a["round"] = 2;
    passed(a, 1, 2);
    passed(a, 2, 2);
    a["items"][std::to_string(booster)] = 2;
    a["energy"] = 10;
  });

  // The next login opens the map.
  restart();
  ASSERT_TRUE(login());
  ASSERT_EQ(gm_->CurrentSceneLevel(), NSSceneType::Community);
  ASSERT_NE(map(), nullptr);
  EXPECT_EQ(map()->currentIndex, 0);

  node(1)->enterGameClick();
  frame();
  BoardRoundNewOrOld* start = startBoard();
  ASSERT_NE(start, nullptr);
  advance(0.5f);
  BoardMoneyConsumeItem* toggle = start->items[0].get();
  ASSERT_EQ(toggle->consumeItem_->id(), booster);
  EXPECT_EQ(toggle->consumeItemCount, 2);
  toggle->useItemButton_->onClick.invoke();
  EXPECT_TRUE(toggle->consumeItem_->isUse);
  start->newGameButton_->onClick.invoke();
  ASSERT_TRUE(until([&] { return gm_->CurrentSceneLevel() == NSSceneType::CoreGame; }));
  EXPECT_EQ(gm_->gameRound, 1);
  EXPECT_EQ(gm_->playerData->energy, 5);
  EXPECT_EQ(gm_->playerData->serverItems.at(PlayerData::itemKey(booster))->itemNumber, 1);
  ASSERT_EQ(gm_->playerData->useItemList.size(), 1u) << "the armed booster goes into the round";
  const nlohmann::json kept = account();
  EXPECT_EQ(kept["energy"], 5) << "the server charged 5 energy";
  EXPECT_EQ(kept["items"][std::to_string(booster)], 1) << "and one booster";
  frame();
  frame();
  EXPECT_EQ(errorBoard(), nullptr);
}

TEST_F(AdventureEndToEndTest, TheServerRefusesAStartItCannotCharge) {
  ASSERT_TRUE(login());
  seed([](nlohmann::json& a) {
    a["energy"] = 4;
    a["items"]["6"] = 1;
  });
  struct Case {
    nlohmann::json ids;
    int code;
  };
  // Too little energy, a diamond-shop item, an item not owned.
  const Case cases[] = {
      {nlohmann::json::array({6}), 2101}, {nlohmann::json::array({1}), 2102}, {nlohmann::json::array({7}), 2102}};
  for (const Case& c : cases) {
    auto request = std::make_shared<StartAdventureRoundWrapper>();
    request->useItemIds = c.ids.get<std::vector<int>>();
    bool done = false;
    gm_->startTask([](std::shared_ptr<StartAdventureRoundWrapper> r, bool& d) -> engine::Task {
      co_await r->sync();
      d = true;
    }(request, done));
    ASSERT_TRUE(until([&] { return errorBoard() != nullptr || done; }));
    if (errorBoard()) errorBoard()->Click();
    ASSERT_TRUE(until([&] { return done; }));
    EXPECT_EQ(request->errorCode, c.code) << c.ids.dump();
    frame();
  }
  // Ids that are no array of whole numbers (the client's records cannot send them: sent raw).
  for (const nlohmann::json& ids : {nlohmann::json::array({"6"}), nlohmann::json("6"), nlohmann::json::array({6.5})}) {
    client_->Enqueue(NSPomeloMessage("game.roundHandler.startAdventureRound", nlohmann::json{{"useItemIds", ids}}));
    ASSERT_TRUE(until([&] { return errorBoard() != nullptr; })) << ids.dump();
    EXPECT_EQ(errorBoard()->code(), 2102) << ids.dump();
    errorBoard()->Click();
    ASSERT_TRUE(until([&] { return errorBoard() == nullptr && !client_->busy(); }));
  }
  const nlohmann::json kept = account();
  EXPECT_EQ(kept["energy"], 4) << "a refused start charges nothing";
  EXPECT_EQ(kept["items"]["6"], 1);
}

}  // namespace
}  // namespace roundstest
