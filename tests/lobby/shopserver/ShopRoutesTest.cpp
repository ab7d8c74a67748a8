// The shop routes of the local server: prices from the game's tables, the
// currency taken and the items added, an energy bottle turned into energy,
// coins for diamonds, and the refusals of short currency, an unknown offer and
// a full tank, each changing nothing.
#include <gtest/gtest.h>

#include "app/net/ItemRoutes.h"
#include "engine/core/MainThreadQueue.h"
#include "server/DevServerRounds.h"

namespace roundstest {
namespace {

// Tests seed an account with hold, send one request through a small helper that returns its error
// code, and read the account back with totals or account. The helpers block until the request is
// over, so a test reads as plain steps. The buy helpers replace items_ only on code 0; after a
// refusal it still holds the previous purchase's list.
class ShopRoutesTest : public DevServerRounds {
 protected:
  void SetUp() override {
    DevServerRounds::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the login
    // would still run in a skipped test.
    if (IsSkipped()) return;
    ASSERT_TRUE(login());
    // The error board's confirmation: a refused request ends with its code on the record.
    client_->OnError = [](const NSPomeloMessage*, std::exception_ptr) {
      // The clearing is queued to run later on the main thread, outside the error callback; the
      // manager is looked up at that point and may be null.
      engine::MainThreadQueue::shared().post([] {
        if (auto* m = NSPomeloManager::current()) m->ClearErrorAndResponseMessage();
      });
    };
  }
  template <class R>
  int send(R& r) {
    EXPECT_TRUE(r.async());
    // Waits for the client as well as the wrapper, so the next hold or request starts with nothing
    // in flight.
    EXPECT_TRUE(until([&] { return !r.busy() && !client_->busy(); }));
    return r.errorCode;
  }
  int buyNumber(int itemId, int number) {
    BuyItemWithNumberWrapper r;
    r.itemId = itemId;
    r.itemNumber = number;
    const int code = send(r);
    if (!code) items_ = r.items;
    return code;
  }
  int buyOffer(int offerId) {
    BuyItemWrapper r;
    r.consumeItemPriceId = offerId;
    const int code = send(r);
    if (!code) items_ = r.items;
    return code;
  }
  int buyMoney(int offerId) {
    BuyMoneyWrapper r;
    r.exchangeMoneyId = offerId;
    const int code = send(r);
    if (!code) items_ = r.outputGroupItems;
    return code;
  }
  int use(int itemId) {
    UseItemWrapper r;
    r.itemId = itemId;
    r.classType = ClassType::ItemType;
    return send(r);
  }
  // Sets all four amounts and replaces the whole item map, so items bought earlier in the same
  // test are gone and each block starts from known numbers.
  void hold(int diamond, int money, int energy, int bottles) {
    seed([&](nlohmann::json& a) {
      a["diamond"] = diamond;
      a["money"] = money;
      a["energy"] = energy;
      a["items"] = {{"2", bottles}};
    });
  }
  // The order is diamonds, coins, energy, bottles. A missing entry for item 2 reads as 0, so an
  // absent entry and a zero count compare equal.
  nlohmann::json totals() const {
    const nlohmann::json a = account();
    return {a["diamond"], a["money"], a["energy"], a["items"].value("2", 0)};
  }
  std::vector<std::shared_ptr<Item>> items_;
};

TEST_F(ShopRoutesTest, PurchasesTakeTheTablePriceAndAddTheItems) {
  hold(40, 100, 10, 0);
  ASSERT_EQ(buyNumber(2, 4), 0) << "four bottles at 10 diamonds: exactly what is held";
  EXPECT_EQ(totals(), nlohmann::json({0, 100, 10, 4}));
  ASSERT_EQ(items_.size(), 1u);
  EXPECT_EQ(items_[0]->itemNumber, 4);
  hold(90, 100, 10, 0);
  ASSERT_EQ(buyOffer(2), 0) << "offer 2: five of item 1 for 90 diamonds";
  EXPECT_EQ(account()["diamond"], 0);
  EXPECT_EQ(account()["items"]["1"], 5);
  hold(5, 100, 10, 0);
  ASSERT_EQ(buyMoney(1), 0) << "500 coins for 5 diamonds";
  EXPECT_EQ(totals(), nlohmann::json({0, 600, 10, 0}));
  ASSERT_EQ(items_.size(), 1u);
  EXPECT_EQ(items_[0]->itemNumber, 500);
  EXPECT_EQ(buyMoney(1), 2105) << "no diamonds left";
  EXPECT_EQ(totals(), nlohmann::json({0, 600, 10, 0}));
}

TEST_F(ShopRoutesTest, ABottleTurnsIntoEnergyUntilTheTankIsFull) {
  // One bottle lifts 20 to 25 and leaves one of two; at 25 the next use is refused and that last
  // bottle stays.
  hold(0, 0, 20, 2);
  ASSERT_EQ(use(2), 0);
  EXPECT_EQ(totals(), nlohmann::json({0, 0, 25, 1}));
  EXPECT_EQ(use(2), 2102) << "the tank is full";
  EXPECT_EQ(totals(), nlohmann::json({0, 0, 25, 1}));
}

TEST_F(ShopRoutesTest, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    // Held as a function so that the request runs only after the loop has seeded the account.
    std::function<int()> request;
    int code;
  };
  const std::vector<Case> cases = {
      {"one diamond short of four bottles", [this] { return buyNumber(2, 4); }, 2105},
      {"no bottles at all", [this] { return buyNumber(2, 0); }, 400},
      {"an unknown item", [this] { return buyNumber(99, 1); }, 2107},
      {"an unknown price offer", [this] { return buyOffer(99); }, 2107},
      {"an offer dearer than the diamonds", [this] { return buyOffer(2); }, 2105},
      {"a coin offer dearer than the coins", [this] { return buyOffer(6); }, 2106},
      {"an unknown exchange offer", [this] { return buyMoney(9); }, 2107},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Seeded anew for each case. 39 is one below the 40 that four bottles cost, and also below the
    // 90 of offer 2.
    hold(39, 100, 10, 0);
    EXPECT_EQ(c.request(), c.code);
    EXPECT_EQ(totals(), nlohmann::json({39, 100, 10, 0}));
  }
}

}  // namespace
}  // namespace roundstest
