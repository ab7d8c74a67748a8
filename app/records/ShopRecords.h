#pragma once
// The offers of the shops: coins for diamonds, diamond recharges, and the
// activity shop and output groups that the tables carry but nothing reads.
#include <string>

#include "app/records/RecordEnums.h"
#include "framework/data/NSEnity.h"

// Coins for diamonds; name and memo read in English when English is chosen.
class ExchangeMoney : public NSTableEnity {
  NS_CLASS(ExchangeMoney, NSTableEnity)

 public:
  int money = 0;
  int diamond = 0;
  int resId = 0;
  std::string enName;
  std::string enMemo;

  std::string name() const;
  void setName(std::string v) { name_ = std::move(v); }
  std::string memo() const;
  void setMemo(std::string v) { memo_ = std::move(v); }

  static void describe(NSClassBuilder<ExchangeMoney>& c);

 private:
  std::string name_, memo_;
};

// A diamond recharge offer; name, memo and priceMemo read in English when English is chosen.
class Recharge : public NSTableEnity {
  NS_CLASS(Recharge, NSTableEnity)

 public:
  std::string appId;
  int diamond = 0;
  int rewardCount = 0;
  int firstLargess = 0;
  int price = 0;
  int resId = 0;
  std::string firstMemo;
  std::string enFirstMemo;
  std::string enPriceMemo;
  std::string enName;
  std::string enMemo;

  std::string priceMemo() const;
  void setPriceMemo(std::string v) { priceMemo_ = std::move(v); }
  std::string name() const;
  void setName(std::string v) { name_ = std::move(v); }
  std::string memo() const;
  void setMemo(std::string v) { memo_ = std::move(v); }

  static void describe(NSClassBuilder<Recharge>& c);

 private:
  std::string priceMemo_, name_, memo_;
};

class ShopActivity : public NSTableEnity {
  NS_CLASS(ShopActivity, NSTableEnity)

 public:
  int consumeItemId = 0;
  int itemNumber = 0;
  int price = 0;
  ClassType classType = ClassType::None;
  int itemWeight = 0;

  static void describe(NSClassBuilder<ShopActivity>& c);
};

class OutputGroup : public NSTableEnity {
  NS_CLASS(OutputGroup, NSTableEnity)

 public:
  int itemLevelId = 0;
  ClassType classType = ClassType::None;
  int itemId = 0;
  int itemNumber = 0;
  int itemWeight = 0;

  int weightCount = 0;

  static void describe(NSClassBuilder<OutputGroup>& c);
};

class Currency : public NSTableEnity {
  NS_CLASS(Currency, NSTableEnity)
};
