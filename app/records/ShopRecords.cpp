/*
 * Describes the shop records to the table framework and picks the language of their texts. Plain
 * columns are bound straight to members, while the texts with an English twin go through a getter
 * and setter pair, so loading fills the private member and reading chooses between the two. The
 * choice is made on each read, so a change of language needs no reload of the records.
 */
#include "app/records/ShopRecords.h"

#include "app/ShellLanguage.h"

NS_REGISTER_CLASS(ExchangeMoney);
NS_REGISTER_CLASS(Recharge);
NS_REGISTER_CLASS(ShopActivity);
NS_REGISTER_CLASS(OutputGroup);
NS_REGISTER_CLASS(Currency);

// There is no fallback: with English chosen and enName empty, the result is empty even if name_ is
// filled. The setter writes only name_, so after setName("A") with enName "B", an English reader
// still gets "B".
std::string ExchangeMoney::name() const { return ShellLanguage::isEnglish() ? enName : name_; }
std::string ExchangeMoney::memo() const { return ShellLanguage::isEnglish() ? enMemo : memo_; }

void ExchangeMoney::describe(NSClassBuilder<ExchangeMoney>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("money", &ExchangeMoney::money, col)
      .field("diamond", &ExchangeMoney::diamond, col)
      .field("resId", &ExchangeMoney::resId, col)
      .field("enName", &ExchangeMoney::enName, col)
      .field("enMemo", &ExchangeMoney::enMemo, col)
      .property("name", &ExchangeMoney::name, &ExchangeMoney::setName, col)
      .property("memo", &ExchangeMoney::memo, &ExchangeMoney::setMemo, col);
}

std::string Recharge::priceMemo() const { return ShellLanguage::isEnglish() ? enPriceMemo : priceMemo_; }
std::string Recharge::name() const { return ShellLanguage::isEnglish() ? enName : name_; }
std::string Recharge::memo() const { return ShellLanguage::isEnglish() ? enMemo : memo_; }

// firstMemo and enFirstMemo are both plain fields with no getter choosing between them, so code
// that shows this text has to pick the language itself, unlike priceMemo, name and memo.
void Recharge::describe(NSClassBuilder<Recharge>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("appId", &Recharge::appId, col)
      .field("diamond", &Recharge::diamond, col)
      .field("rewardCount", &Recharge::rewardCount, col)
      .field("firstLargess", &Recharge::firstLargess, col)
      .field("price", &Recharge::price, col)
      .field("resId", &Recharge::resId, col)
      .field("firstMemo", &Recharge::firstMemo, col)
      .field("enFirstMemo", &Recharge::enFirstMemo, col)
      .field("enPriceMemo", &Recharge::enPriceMemo, col)
      .field("enName", &Recharge::enName, col)
      .field("enMemo", &Recharge::enMemo, col)
      .property("priceMemo", &Recharge::priceMemo, &Recharge::setPriceMemo, col)
      .property("name", &Recharge::name, &Recharge::setName, col)
      .property("memo", &Recharge::memo, &Recharge::setMemo, col);
}

void ShopActivity::describe(NSClassBuilder<ShopActivity>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("consumeItemId", &ShopActivity::consumeItemId, col)
      .field("itemNumber", &ShopActivity::itemNumber, col)
      .field("price", &ShopActivity::price, col)
      .field("classType", &ShopActivity::classType, col)
      .field("itemWeight", &ShopActivity::itemWeight, col);
}

// weightCount is described without the TableCol mark that the other fields carry, which keeps it
// apart from the table's columns; it starts at 0.
void OutputGroup::describe(NSClassBuilder<OutputGroup>& c) {
  constexpr uint32_t col = NSMark::TableCol;
  c.field("itemLevelId", &OutputGroup::itemLevelId, col)
      .field("classType", &OutputGroup::classType, col)
      .field("itemId", &OutputGroup::itemId, col)
      .field("itemNumber", &OutputGroup::itemNumber, col)
      .field("itemWeight", &OutputGroup::itemWeight, col)
      .field("weightCount", &OutputGroup::weightCount);
}
