// The diamond-to-gold exchange: one row per offer, the diamond test with its
// question, the exchange request, the coin flight sized by the reply's first
// reward entry, no flight without entries, and the decorative button.
#include <gtest/gtest.h>

#include "app/counters/RewardFlights.h"
#include "lobby/shop/BoardExchangeMoney.h"
#include "tests/lobby/shop/ShopTestSupport.h"

namespace shoptest {
namespace {

// Taps the second offer, 1200 gold for 10 diamonds, with different balances and replies. Enough
// diamonds bring up a question whose OK sends the request, and too few lead to the recharge.
// rows() opens the board on first use and finds the open one afterwards, so a test can call it
// again to read a row after a purchase.
class ExchangeMoneyTest : public ShopTest {
 protected:
  std::vector<BoardExchangeMoneyItem*> rows() {
    if (!board<BoardExchangeMoney>()) {
      gm_->canvas()->showScale<BoardExchangeMoney>();
      frame();
    }
    return gm_->canvas()->object().getComponentsInChildren<BoardExchangeMoneyItem>(true);
  }
};

TEST_F(ExchangeMoneyTest, OneRowPerOfferInTableOrder) {
  std::vector<std::string> shown;
  for (auto* r : rows()) shown.push_back(r->priceTxt_->text() + ":" + r->numberTxt_->text());
  EXPECT_EQ(shown, (std::vector<std::string>{"5:500", "10:1200"}));
}

TEST_F(ExchangeMoneyTest, TheDiamondTestAsksOrSendsToTheRecharge) {
  struct Case {
    int diamonds;
    std::string question;
  };
  // Exactly the price is enough and one less is not. An empty question marks the short case and
  // decides which message and how many recharge requests are expected.
  for (const Case& c : {Case{10, "你要花费10钻石购买1200金币吗?"}, Case{9, ""}}) {
    SCOPED_TRACE(c.diamonds);
    fresh();
    gm_->playerData->diamond = c.diamonds;
    tap(rows().at(1)->buyItemButton_);
    frame();
    EXPECT_EQ(question(), c.question);
    EXPECT_EQ(toast(), c.question.empty() ? "钻石不足!" : "");
    EXPECT_EQ(requests("BoardRecharge"), c.question.empty() ? 1 : 0);
  }
}

TEST_F(ExchangeMoneyTest, TheCoinFlightTakesItsCountFromTheReply) {
  struct Case {
    json entries;
    int pieces;
  };
  // The entry names 1000 gold although the offer says 1200, so the expected pieces are worked out
  // from the reply's amount. With an empty list the gold still changes to 2200 but nothing flies.
  for (const Case& c :
       {Case{{{{"itemId", 0}, {"classType", 1}, {"itemNumber", 1000}}}, RewardFlights::moneyPieces(1000)},
        Case{json::array(), 0}}) {
    SCOPED_TRACE(c.pieces);
    fresh();
    gm_->playerData->diamond = 10;
    tap(rows().at(1)->buyItemButton_);
    reply_ = {{"diamond", 0}, {"money", 2200}, {"outputGroupItems", c.entries}};
    answerOk();
    settle();
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].route, "game.itemHandler.buyMoney");
    EXPECT_EQ(sent_[0].body["exchangeMoneyId"], 2);
    EXPECT_EQ(gm_->playerData->money, 2200);
    EXPECT_EQ(count<FlyMoney>(), c.pieces);
    EXPECT_FALSE(rows().at(1)->useItemDoing);
  }
}

TEST_F(ExchangeMoneyTest, TheSecondButtonOnlyPlaysTheTapSound) {
  rows();
  // Counted after rows() has opened the exchange board, so that only a board opened by the button
  // itself would change the number.
  const size_t opened = gm_->boardRequests().size();
  tap(board<BoardExchangeMoney>()->adButton_);
  frame();
  EXPECT_EQ(played("Audio/tap_button"), 1);
  EXPECT_EQ(gm_->boardRequests().size(), opened);
  EXPECT_NE(board<BoardExchangeMoney>(), nullptr);
}

}  // namespace
}  // namespace shoptest
