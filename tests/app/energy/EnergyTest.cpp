// Energy on resume, the unread-mail check, the consumable items chosen before a
// round and the cap display colours.
#include <gtest/gtest.h>

#include "app/energy/ConsumeItemSlot.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "framework/data/NSEntityFactory.h"
#include "tests/app/errors/AppTestSupport.h"

namespace apptest {
namespace {

using nlohmann::json;

class EnergyTest : public AppTest {
 protected:
  // The script answers the gate route apart and leaves it out of routes_, so routes_ holds just
  // what a test causes. Each other route gets reply_ as it stands when the request is answered, so
  // a test sets reply_ before it asks.
  void SetUp() override {
    AppTest::SetUp();
    useScript([this](const std::string& route, const json&) {
      if (route == NSPomeloManager::gateRoute) return Outcome{gateReply()};
      routes_.push_back(route);
      return Outcome{sealed(reply_)};
    });
    client_->ConnectGate("127.0.0.1", 1);
    // The gate exchange must be over before a test starts, or the later waits for an idle client
    // would include it.
    ASSERT_TRUE(until([&] { return client_->isConnectGateOK() && !client_->busy(); }));
    gm_->playerData = std::make_shared<PlayerData>();
  }
  std::vector<std::string> routes_;
  json reply_ = json::object();
};

TEST_F(EnergyTest, ResumeRefreshesEnergyOutsideTheLogonAndUpdateScenes) {
  struct Case {
    NSSceneType scene;
    bool sends;
  };
  for (Case c : {Case{NSSceneType::Logon, false}, Case{NSSceneType::UpgradeApp, false},
                 Case{NSSceneType::Community, true}, Case{NSSceneType::SingleCommunity, true}}) {
    SCOPED_TRACE(static_cast<int>(c.scene));
    routes_.clear();
    gm_->playerData->energy = 3;
    reply_ = {{"energy", 17}};
    gm_->setCurrentSceneLevel(c.scene);
    gm_->checkEnergy();
    // Also true when the scene sends nothing, so the cases without a request pass through the same
    // wait and the counts are read from an idle client.
    ASSERT_TRUE(until([&] { return !client_->busy() && client_->queuedCount() == 0; }));
    frame();
    EXPECT_EQ(routes_.size(), c.sends ? 1u : 0u);
    EXPECT_EQ(gm_->playerData->energy, c.sends ? 17 : 3);
  }
  EXPECT_EQ(routes_, std::vector<std::string>{"game.playerHandler.getEnergy"});
}

TEST_F(EnergyTest, TheResumeEventRefreshesEnergyAndThePauseEventDoesNot) {
  gm_->setCurrentSceneLevel(NSSceneType::Community);
  gm_->playerData->energy = 3;
  reply_ = {{"energy", 12}};
  engine_->setApplicationPaused(true);
  frame();
  EXPECT_TRUE(routes_.empty());
  engine_->setApplicationPaused(false);
  ASSERT_TRUE(until([&] { return gm_->playerData->energy == 12; }));
  EXPECT_EQ(routes_, std::vector<std::string>{"game.playerHandler.getEnergy"});
  engine_->setApplicationPaused(false);  // no change: no second request
  // A stray request would need time to reach routes_, so a few frames run before the count is
  // read.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(routes_.size(), 1u);
  // In the logon scene a resume asks nothing.
  gm_->setCurrentSceneLevel(NSSceneType::Logon);
  engine_->setApplicationPaused(true);
  engine_->setApplicationPaused(false);
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(routes_.size(), 1u);
}

// An empty list clears the flag and an unread mail sets it, while a list of read mails leaves it
// alone; that is why the last two rows use the same mails with both starting values.
TEST_F(EnergyTest, MailRedPointFollowsTheMailbox) {
  struct Case {
    const char* name;
    json mails;
    bool before;
    bool after;
  };
  const json unread = {{"id", 1}, {"state", 0}};
  const json read = {{"id", 2}, {"state", 1}};
  const Case cases[] = {
      {"empty list clears", json::array(), true, false},
      {"a new mail sets", json::array({read, unread}), false, true},
      {"only read mails keep it set", json::array({read}), true, true},
      {"only read mails keep it clear", json::array({read}), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm_->redPointMail = c.before;
    reply_ = {{"mails", c.mails}};
    gm_->checkMailData();
    ASSERT_TRUE(until([&] { return !client_->busy() && client_->queuedCount() == 0; }));
    frame();
    EXPECT_EQ(gm_->redPointMail, c.after);
  }
  EXPECT_TRUE(gm_->playerData->mails.empty()) << "the check does not copy the mails";
}

// Takes the place of a slot on screen and keeps the row it was given; shown is null until LoadData
// is called.
struct RecordingSlot : ConsumeItemSlot {
  std::shared_ptr<ConsumeItem> shown;
  void LoadData(std::shared_ptr<ConsumeItem> item) override { shown = std::move(item); }
};

// The shared cached rows, with every second row (from the first) sold for coins.
std::vector<std::shared_ptr<ConsumeItem>> coinShopRows() {
  std::vector<std::shared_ptr<ConsumeItem>> out;
  bool coins = true;
  // The shop type is written into the cached rows, which the game manager reads too, so this
  // decides what it takes for coin items. Rows 0, 2 and 4 become coin items, so three of them need
  // a table of five.
  for (auto& row : NSEntityFactory::createBySource<ConsumeItem>()) {
    row->shopType = coins ? ShopType::Money : ShopType::Diamond;
    if (coins) out.push_back(row);
    coins = !coins;
  }
  return out;
}

TEST_F(EnergyTest, SlotsShowTheFirstCoinShopRowsWithTheOwnedCounts) {
  auto rows = coinShopRows();
  ASSERT_GE(rows.size(), 3u) << "the sample table has at least five items";
  // -1 marks a row as untouched: a refreshed row without an owned item gets 0, so the two can be
  // told apart.
  for (auto& r : rows) r->count = -1;
  auto owned = std::make_shared<Item>();
  owned->itemId = rows[0]->id();
  owned->classType = ClassType::ItemType;
  owned->itemNumber = 4;
  gm_->playerData->serverItems[PlayerData::itemKey(rows[0]->id())] = owned;
  RecordingSlot a, b;
  gm_->setBoardMoneyConsumeItemCount({&a, &b});
  EXPECT_EQ(a.shown, rows[0]);
  EXPECT_EQ(b.shown, rows[1]);
  EXPECT_EQ(rows[0]->count, 4);
  EXPECT_EQ(rows[1]->count, 0);
  EXPECT_EQ(rows[2]->count, -1) << "a row without a slot is not refreshed";
  gm_->playerData.reset();
  gm_->setBoardMoneyConsumeItemCount({&a});
  EXPECT_EQ(rows[0]->count, 0) << "no player data: nothing owned";
}

TEST_F(EnergyTest, ChosenItemsAreAnsweredOnceInTableOrder) {
  auto rows = coinShopRows();
  ASSERT_GE(rows.size(), 3u);
  // The rows are shared between tests, so a choice left by another one has to be cleared first.
  gm_->resetConsumeItemIsUse();
  // Chosen in reverse, so that the table order of the answer cannot come from the order of
  // choosing.
  rows[2]->isUse = true;
  rows[0]->isUse = true;
  EXPECT_EQ(gm_->getConsumeItemUse(), (std::vector<int>{rows[0]->id(), rows[2]->id()}));
  EXPECT_EQ(gm_->playerData->useItemList.size(), 2u);
  // The first call uses up the choice, so the second finds nothing and leaves useItemList empty as
  // well.
  EXPECT_TRUE(gm_->getConsumeItemUse().empty());
  EXPECT_TRUE(gm_->playerData->useItemList.empty());
  for (auto& row : NSEntityFactory::createBySource<ConsumeItem>()) row->isUse = row->shopType == ShopType::Diamond;
  EXPECT_TRUE(gm_->getConsumeItemUse().empty()) << "items of the diamond shop are not chosen here";
  rows[1]->isUse = true;
  gm_->resetConsumeItemIsUse();
  EXPECT_FALSE(rows[1]->isUse);
}

TEST(CapColourTest, ColoursOfTheTableAndRedForAnUnknownColour) {
  struct Case {
    int color;
    uint8_t r, g, b;
  };
  for (Case c : {Case{100, 255, 0, 0}, Case{102, 0, 84, 255}, Case{109, 217, 159, 0}, Case{118, 13, 220, 142},
                 Case{200, 0, 0, 0}, Case{205, 71, 69, 114}}) {
    SCOPED_TRACE(c.color);
    const engine::Color got = GameManager::rgbColorByCapColor(c.color);
    EXPECT_EQ(got, engine::Color::bytes(c.r, c.g, c.b));
    EXPECT_FLOAT_EQ(got.a, 1.f);
  }
  // Colour 100 is red as well, so the value alone would not show the fallback; the error in the
  // log does. The capture starts after the loop, so the known colours write nothing into it.
  engine::LogCapture log;
  EXPECT_EQ(GameManager::rgbColorByCapColor(201), engine::Color::red());  // Grey
  EXPECT_TRUE(log.contains("Cap -> ERROR: rgbColorByCapColor: Unkonw capcolor", engine::LogLevel::Error));
}

}  // namespace
}  // namespace apptest
