#pragma once
// Consumable items (boosters, extra steps, energy bottles), the colour items
// and the item prices of the shop. The rows are shared cached records, so the
// run-time members of a ConsumeItem are seen by every screen that shows it.
#include <string>

#include "app/records/RecordEnums.h"
#include "framework/data/NSEnity.h"

class ConsumeItem : public NSTableEnity {
  NS_CLASS(ConsumeItem, NSTableEnity)

 public:
  int effectValue = 0;
  int resId = 0;
  ItemType itemType = ItemType::None;
  std::string name;
  std::string memo;
  int price = 0;
  ClassType classType = ClassType::None;
  int useNumber = 0;
  ShopType shopType = ShopType::Money;

  // Run-time: owned count, uses left in the round, chosen for the next round.
  int count = 0;
  int currentNumber = 0;
  bool isUse = false;

  static void describe(NSClassBuilder<ConsumeItem>& c);
};

class ConsumeItemColor : public NSTableEnity {
  NS_CLASS(ConsumeItemColor, NSTableEnity)

 public:
  int effectValue = 0;
  int resId = 0;
  ItemType itemType = ItemType::None;
  std::string name;
  std::string memo;

  bool isInRound = false;

  static void describe(NSClassBuilder<ConsumeItemColor>& c);
};

// A shop offer of itemNumber items of consumeItemId for a price.
class ConsumeItemPrice : public NSTableEnity {
  NS_CLASS(ConsumeItemPrice, NSTableEnity)

 public:
  int consumeItemId = 0;
  int itemNumber = 0;
  int price = 0;
  ClassType classType = ClassType::None;

  static void describe(NSClassBuilder<ConsumeItemPrice>& c);
};
