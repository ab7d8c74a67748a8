// The energy board and the energy-bottle shop: the energy line kept current,
// a row per bottle with the number owned (dimmed at none), the rules of a
// bottle tap, the use and purchase requests and what their replies change,
// the quantity buttons and the diamond test on the total.
#include <gtest/gtest.h>

#include "app/records/ConsumeItems.h"
#include "framework/data/NSEntityFactory.h"
#include "lobby/shop/BoardEnergy.h"
#include "lobby/shop/BoardShopEnergy.h"
#include "tests/lobby/shop/ShopTestSupport.h"

namespace shoptest {
namespace {

// Each test sets the player data and the bottles owned, opens a board, taps its buttons and
// compares the recorded requests with what the board shows. A canned reply or refusal is put in
// place before the request it answers goes out, and settle() lets it take effect. The board lists
// the bottles and uses them, while the shop sells them by quantity; a tap on a bottle of which
// none is owned leads from the first to the second.
constexpr int Bottle = 2;  // the energy bottle of the built-in table: 10 diamonds, 5 energy

class EnergyBoardsTest : public ShopTest {
 protected:
  // The frame after showing the board lets it build its row and write the energy line before a
  // test reads them.
  BoardEnergy* openEnergy() {
    auto* b = gm_->canvas()->showScale<BoardEnergy>();
    frame();
    return b;
  }
  BoardEnergyItem* row() const { return board<BoardEnergyItem>(); }
  std::shared_ptr<ConsumeItem> bottle() const { return NSEntityFactory::create<ConsumeItem>(Bottle); }
};

TEST_F(EnergyBoardsTest, TheEnergyLineFollowsThePlayerDataEveryFrame) {
  gm_->playerData->energy = 12;
  BoardEnergy* energy = openEnergy();
  ASSERT_NE(energy, nullptr);
  EXPECT_EQ(energy->energyTxt_->text(), "12/25");
  // Only the data changes here and nothing on the board is called, so the new text after one frame
  // shows that the board reads the value itself.
  gm_->playerData->energy = 17;
  frame();
  EXPECT_EQ(energy->energyTxt_->text(), "17/25");
}

TEST_F(EnergyBoardsTest, OneRowPerBottleWithTheNumberOwnedDimmedAtNone) {
  struct Case {
    int owned;  // -1: no server item
    std::string text;
    float alpha;
  };
  // A missing record and a record of zero must look the same: the number "0" at half opacity.
  for (const Case& c : {Case{-1, "0", 0.5f}, Case{0, "0", 0.5f}, Case{3, "3", 1.f}}) {
    SCOPED_TRACE(c.owned);
    gm_->playerData->serverItems.clear();
    if (c.owned >= 0) own(Bottle, c.owned);
    BoardEnergy* energy = openEnergy();
    EXPECT_EQ(count<BoardEnergyItem>(), 1) << "the table holds one energy bottle";
    ASSERT_NE(row(), nullptr);
    EXPECT_EQ(row()->countTxt_->text(), c.text);
    EXPECT_FLOAT_EQ(row()->itemImg_->color().a, c.alpha);
    EXPECT_FLOAT_EQ(row()->backgroundImg_->color().a, c.alpha);
    // The board has to be gone before the next case, which counts exactly one row on the canvas.
    energy->closeClick();
    frame();
  }
}

TEST_F(EnergyBoardsTest, ABottleTapFollowsTheEnergyAndTheNumberOwned) {
  struct Case {
    const char* what;
    int energy, owned;
    bool full, uses, shop;
  };
  // The test is on the energy before the use: 24 of 25 still takes a bottle and ends at 24 + 5 =
  // 29, shown as "29/25", so the maximum limits the tap and not the result. At 25 the tap is
  // refused even though bottles are owned.
  for (const Case& c :
       {Case{"full tank, bottles owned", 25, 2, true, false, false},
        Case{"one below the maximum", 24, 2, false, true, false}, Case{"none owned", 10, 0, false, false, true}}) {
    SCOPED_TRACE(c.what);
    fresh();
    gm_->playerData->energy = c.energy;
    own(Bottle, c.owned);
    openEnergy();
    ASSERT_NE(row(), nullptr);
    // The reply is prepared in each case, but only the case that uses a bottle sends a request to
    // receive it. It leaves one bottle of the two.
    reply_ = {{"energy", c.energy + 5}, {"items", {{{"itemId", Bottle}, {"classType", 22}, {"itemNumber", 1}}}}};
    tap(row()->useItemButton_);
    settle();
    EXPECT_EQ(toast(), c.full ? "体力已经满" : "");
    EXPECT_EQ(sent_.size(), c.uses ? 1u : 0u);
    EXPECT_EQ(played("Audio/get_energy"), c.uses ? 1 : 0);
    EXPECT_EQ(played("Audio/tap_button"), c.shop ? 1 : 0) << "a full tank is refused without sound";
    EXPECT_EQ(board<BoardShopEnergy>() != nullptr, c.shop);
    if (c.uses) {
      EXPECT_EQ(sent_[0].route, "game.itemHandler.useItem");
      EXPECT_EQ(sent_[0].body["itemId"], Bottle);
      EXPECT_EQ(sent_[0].body["classType"], 22);
      EXPECT_EQ(row()->consumeItem_->count, 1);
      EXPECT_EQ(board<BoardEnergy>()->energyTxt_->text(), "29/25");
      EXPECT_EQ(row()->countTxt_->text(), "1");
      EXPECT_FALSE(row()->useItemDoing);
    }
  }
}

// The energy is not set here, so 10 is the fixture's starting value. A refusal must also clear
// useItemDoing and take the mask away, or the row could not be tapped again.
TEST_F(EnergyBoardsTest, ARefusedUseChangesNothingAndTheRowCanBeUsedAgain) {
  own(Bottle, 2);
  openEnergy();
  refuseWith_ = 2102;
  tap(row()->useItemButton_);
  settle();
  EXPECT_EQ(row()->consumeItem_->count, 2);
  EXPECT_EQ(gm_->playerData->energy, 10);
  EXPECT_FALSE(row()->useItemDoing);
  EXPECT_EQ(count<BoardMaskUseItem>(), 0);
}

TEST_F(EnergyBoardsTest, TheQuantityStaysAtLeastOneAndThePriceFollowsIt) {
  auto* shop = gm_->canvas()->show<BoardShopEnergy>();
  shop->LoadData(bottle());
  frame();
  EXPECT_EQ(shop->buyCountTxt_->text(), "X 1");
  // At a quantity of one the remove button has no effect, so the price stays that of a single
  // bottle.
  tap(shop->removeButton_);
  EXPECT_EQ(shop->buyCountTxt_->text(), "X 1");
  EXPECT_EQ(shop->priceTxt_->text(), "10");
  for (int i = 0; i < 3; ++i) tap(shop->addButton_);
  EXPECT_EQ(shop->buyCountTxt_->text(), "X 4");
  EXPECT_EQ(shop->priceTxt_->text(), "40");
}

TEST_F(EnergyBoardsTest, TheDiamondTestIsOnTheTotalAndAPurchaseKeepsTheShopOpen) {
  struct Case {
    int diamonds;
    bool asks;
  };
  // Three taps on add make four bottles, 4 x 10 = 40 diamonds. With 39 a test on the single price
  // of 10 would wrongly pass, so this pair shows that the total is compared and that an exact
  // amount is enough.
  for (const Case& c : {Case{39, false}, Case{40, true}}) {
    SCOPED_TRACE(c.diamonds);
    fresh();
    gm_->playerData->diamond = c.diamonds;
    auto item = bottle();
    // Starting from zero makes the count of 4 checked below a result of this purchase.
    item->count = 0;
    auto* shop = gm_->canvas()->show<BoardShopEnergy>();
    shop->LoadData(item);
    frame();
    for (int i = 0; i < 3; ++i) tap(shop->addButton_);
    tap(shop->buyButton_);
    frame();
    EXPECT_EQ(requests("BoardRecharge"), c.asks ? 0 : 1);
    EXPECT_EQ(toast(), c.asks ? "" : "钻石不足!");
    // With too few diamonds the tap ends in the message and the recharge request; there is no
    // question to answer, so the rest is skipped.
    if (!c.asks) {
      EXPECT_EQ(board<BoardConfirmTemp>(), nullptr);
      continue;
    }
    EXPECT_EQ(question(), "你要花费40钻石购买吗?");
    EXPECT_TRUE(sent_.empty()) << "only the question's OK sends";
    reply_ = {{"diamond", 0}, {"items", {{{"itemId", Bottle}, {"classType", 22}, {"itemNumber", 4}}}}};
    answerOk();
    settle();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].route, "game.itemHandler.buyItemWithNumber");
    EXPECT_EQ(sent_[0].body["itemId"], Bottle);
    EXPECT_EQ(sent_[0].body["itemNumber"], 4);
    // The reply's itemNumber reaches both the item handed to the shop and the stored server item,
    // which is filed under "ItemType_" and the item's id.
    EXPECT_EQ(item->count, 4);
    EXPECT_EQ(gm_->playerData->diamond, 0);
    EXPECT_EQ(gm_->playerData->serverItems.at("ItemType_2")->itemNumber, 4);
    EXPECT_NE(board<BoardShopEnergy>(), nullptr) << "the shop stays open";
  }
}

}  // namespace
}  // namespace shoptest
