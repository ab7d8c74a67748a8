// The item shops: the offers of one item in table order, the currency marks
// and cap pictures, the currency test and its message in each shop, the
// purchase request and what its reply changes, a refusal changing nothing, a
// second purchase of a row refused while one runs, the close of the in-round
// shop outside a round, and the lobby button's empty shop.
#include <gtest/gtest.h>

#include "app/counters/RewardFlights.h"
#include "app/records/ConsumeItems.h"
#include "board/CoreGameManager.h"
#include "framework/data/NSEntityFactory.h"
#include "lobby/shop/ItemShops.h"
#include "tests/lobby/shop/ShopTestSupport.h"

namespace shoptest {
namespace {

// Covers the diamond shop and the coin shop, whose rows share the base ShopItemRow but differ in
// currency, marks and picture size. A tap checks the balance and asks, the answer or doConfirm()
// sends the purchase, and the reply updates the item, the currency and the stored server item.
// Tests fill a shop through open(), which loads one item's offers, then read or tap the rows in
// table order.
class ItemShopsTest : public ShopTest {
 protected:
  // The item is loaded before the frame runs, so the rows are ready on return. Null is returned if
  // the shop could not be shown.
  template <class Shop>
  Shop* open(int itemId) {
    auto* shop = gm_->canvas()->show<Shop>();
    if (shop) shop->LoadData(itemId);
    frame();
    return shop;
  }
  template <class Row>
  std::vector<Row*> rows() const {
    return gm_->canvas()->object().getComponentsInChildren<Row>(true);
  }
  // An image that is not set counts as not shown, the same as one whose object is switched off.
  static bool shown(const engine::Handle<engine::Image>& i) { return i && i->object().activeSelf(); }
};

TEST_F(ItemShopsTest, TheOffersOfOneItemInTableOrder) {
  struct Case {
    bool coins;
    int item;
    std::vector<std::string> numbers, prices;
  };
  // Item 99 has no offers: the shop opens with no rows, and both lists stay empty.
  for (const Case& c : {Case{false, 1, {"1", "5"}, {"20", "90"}}, Case{false, 3, {"1", "3"}, {"30", "80"}},
                        Case{true, 6, {"1", "3"}, {"300", "800"}}, Case{false, 99, {}, {}}}) {
    SCOPED_TRACE(c.item);
    fresh();
    std::vector<std::string> numbers, prices;
    if (c.coins) {
      open<BoardMoneyShop>(c.item);
      for (auto* r : rows<BoardMoneyShopItem>()) {
        numbers.push_back(r->numberTxt_->text());
        prices.push_back(r->priceTxt_->text());
        EXPECT_TRUE(shown(r->moneyImg_));
        EXPECT_FALSE(shown(r->diamondImg_));
        EXPECT_FALSE(shown(r->selectImg_));
      }
    } else {
      open<BoardShop>(c.item);
      for (auto* r : rows<BoardShopItem>()) {
        numbers.push_back(r->numberTxt_->text());
        prices.push_back(r->priceTxt_->text());
        EXPECT_TRUE(shown(r->diamondImg_));
        EXPECT_FALSE(shown(r->moneyImg_));
      }
    }
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_EQ(prices, c.prices);
  }
}

TEST_F(ItemShopsTest, MarksAndCapPicturesFollowTheShop) {
  struct Case {
    bool coins;
    ClassType itemClass, priceClass;
    bool money, diamond;
    float scale;
  };
  // The diamond shop takes its mark from the item's class and the coin shop from the price's
  // class. With a Money item priced in Diamond the first shows the coin and the second the
  // diamond; an Energy item priced in Money shows neither mark in the diamond shop, so the price
  // plays no part there.
  for (const Case& c : {Case{false, ClassType::Money, ClassType::Diamond, true, false, 0.63f},
                        Case{true, ClassType::Money, ClassType::Diamond, false, true, 1.f},
                        Case{false, ClassType::Energy, ClassType::Money, false, false, 0.63f}}) {
    fresh();
    auto item = std::make_shared<ConsumeItem>();
    item->itemType = ItemType::Cap;
    item->classType = c.itemClass;
    auto price = std::make_shared<ConsumeItemPrice>();
    price->classType = c.priceClass;
    // The casts give both branches the common base type, which the conditional expression needs.
    ShopItemRow* row = c.coins ? static_cast<ShopItemRow*>(gm_->canvas()->show<BoardMoneyShopItem>())
                               : static_cast<ShopItemRow*>(gm_->canvas()->show<BoardShopItem>());
    ASSERT_NE(row, nullptr);
    row->LoadData(item, price);
    EXPECT_EQ(shown(row->moneyImg_), c.money);
    EXPECT_EQ(shown(row->diamondImg_), c.diamond);
    EXPECT_FLOAT_EQ(row->itemImg_->transform().localScale().x, c.scale);
  }
}

TEST_F(ItemShopsTest, EachShopTestsItsOwnCurrencyAndExactlyEnoughIsEnough) {
  struct Case {
    bool coins;
    int held;
    std::string toast, question;
    bool recharge;
  };
  // The prices are those of the first offers, 30 diamonds for item 3 and 300 coins for item 6.
  // Only the diamond shop sends the player on to the recharge; the coin shop stops at its message.
  for (const Case& c :
       {Case{false, 30, "", "你要花费30钻石购买吗?", false}, Case{false, 29, "钻石不足!", "", true},
        Case{true, 300, "", "你要花费300金币购买吗?", false}, Case{true, 299, "金币不足!", "", false}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " " + std::to_string(c.held));
    fresh();
    // The other currency is held at zero, so a purchase that is allowed can only have been tested
    // against the shop's own.
    gm_->playerData->diamond = c.coins ? 0 : c.held;
    gm_->playerData->money = c.coins ? c.held : 0;
    if (c.coins) {
      open<BoardMoneyShop>(6);
      tap(rows<BoardMoneyShopItem>().at(0)->buyItemButton_);
    } else {
      open<BoardShop>(3);
      tap(rows<BoardShopItem>().at(0)->buyItemButton_);
    }
    frame();
    EXPECT_EQ(toast(), c.toast);
    EXPECT_EQ(question(), c.question);
    EXPECT_EQ(requests("BoardRecharge"), c.recharge ? 1 : 0);
    EXPECT_TRUE(sent_.empty());
  }
}

TEST_F(ItemShopsTest, APackOfFiveAddsFiveAndFliesFiveIconsOnce) {
  // The shop is opened by id and never given this object, yet the count is read from it later, so
  // the factory must hand out one shared item per id.
  auto item = NSEntityFactory::create<ConsumeItem>(1);
  item->count = 2;
  open<BoardShop>(1);
  BoardShopItem* pack = rows<BoardShopItem>().at(1);
  tap(pack->buyItemButton_);
  reply_ = {{"diamond", 10}, {"items", {{{"itemId", 1}, {"classType", 22}, {"itemNumber", 7}}}}};
  answerOk();
  pack->doConfirm();  // a second purchase of the row while the first runs
  settle();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].route, "game.itemHandler.buyItem");
  EXPECT_EQ(sent_[0].body["consumeItemPriceId"], 2);
  // The count goes from 2 to the 7 of the reply, while the icons below number 5, the size of the
  // pack and not the new total.
  EXPECT_EQ(item->count, 7);
  EXPECT_EQ(gm_->playerData->diamond, 10);
  EXPECT_EQ(gm_->playerData->serverItems.at("ItemType_1")->itemNumber, 7);
  EXPECT_EQ(count<FlyConsumeItem>(), 5);
  EXPECT_FALSE(pack->useItemDoing);

  // A refusal changes nothing and leaves the row usable.
  refuseWith_ = 2105;
  // Cleared so that the single request counted below is the new one, which also shows that the row
  // was free again after the first purchase.
  sent_.clear();
  // Calling doConfirm() passes over the tap's balance test, which the 10 diamonds left would fail
  // against the pack's price of 90.
  pack->doConfirm();
  settle();
  EXPECT_EQ(sent_.size(), 1u);
  EXPECT_EQ(item->count, 7);
  EXPECT_EQ(gm_->playerData->diamond, 10);
  EXPECT_FALSE(pack->useItemDoing);
  EXPECT_EQ(count<BoardMaskUseItem>(), 0);
}

// The button is built by hand under the canvas, with the engine button added before BtnShop, and a
// frame passes before its bound button is read. It opens the shop without loading an item, which
// is why there are no rows.
TEST_F(ItemShopsTest, TheLobbyButtonOpensAnEmptyShopThatClosesWithoutARound) {
  engine::SceneObject* o = engine::SceneObject::create("BtnShop", &gm_->canvas()->transform());
  o->addComponent<engine::Button>();
  auto* btn = o->addComponent<BtnShop>();
  frame();
  tap(btn->button);
  frame();
  auto* shop = board<BoardShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(rows<BoardShopItem>().empty());
  tap(shop->closeButton_);
  frame();
  EXPECT_EQ(board<BoardShop>(), nullptr);
  // The lookup goes through existing(), which reports a controller only if there is one, so the
  // check does not make one itself.
  EXPECT_EQ(CoreGameManager::existing(), nullptr) << "the close made no board-game controller";
}

}  // namespace
}  // namespace shoptest
