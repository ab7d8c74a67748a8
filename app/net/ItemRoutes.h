/*
 * Declares the item requests as records with public fields for both directions. The caller fills
 * the ids, sends the record and, after a reply without error, calls syncToMemory where the type
 * has it. Three of the types override it to pass on their items; the others add no step of their
 * own.
 */
#pragma once
// Request records of the item handler: buying and using items, coins and steps. One class per route;
// each constructor sets the route and nothing else.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// "game.itemHandler.buyItem"
class BuyItemWrapper : public SyncToMemoryObject {
  NS_CLASS(BuyItemWrapper, SyncToMemoryObject)

 public:
  BuyItemWrapper();
  // The id of a price entry is sent here, whereas BuyItemWithNumberWrapper sends an item id and a
  // number.
  int consumeItemPriceId = 0;
  std::vector<std::shared_ptr<Item>> items;
  void syncToMemory() override;
  static void describe(NSClassBuilder<BuyItemWrapper>& c);
};

// "game.itemHandler.buyItemWithNumber"
class BuyItemWithNumberWrapper : public SyncToMemoryObject {
  NS_CLASS(BuyItemWithNumberWrapper, SyncToMemoryObject)

 public:
  BuyItemWithNumberWrapper();
  int itemId = 0;
  // Starts at 0 and is sent as it stands, so the caller must set the wanted number.
  int itemNumber = 0;
  std::vector<std::shared_ptr<Item>> items;
  void syncToMemory() override;
  static void describe(NSClassBuilder<BuyItemWithNumberWrapper>& c);
};

// "game.itemHandler.buyMoney"
class BuyMoneyWrapper : public SyncToMemoryObject {
  NS_CLASS(BuyMoneyWrapper, SyncToMemoryObject)

 public:
  BuyMoneyWrapper();
  int exchangeMoneyId = 0;
  // Filled from the reply and read by the caller directly, as this class does not override
  // syncToMemory.
  std::vector<std::shared_ptr<Item>> outputGroupItems;
  static void describe(NSClassBuilder<BuyMoneyWrapper>& c);
};

// "game.itemHandler.buySteps"
class BuyStepsWrapper : public SyncToMemoryObject {
  NS_CLASS(BuyStepsWrapper, SyncToMemoryObject)

 public:
  BuyStepsWrapper();
  int itemId = 0;
  static void describe(NSClassBuilder<BuyStepsWrapper>& c);
};

// "game.itemHandler.updateItems"
class UpdateItemsWrapper : public NSAsyncNetEntity {
  NS_CLASS(UpdateItemsWrapper, NSAsyncNetEntity)

 public:
  UpdateItemsWrapper();
  // One string carries the whole update. It is sent as the caller built it, with no check in this
  // class.
  std::string itemStr;
  static void describe(NSClassBuilder<UpdateItemsWrapper>& c);
};

// "game.itemHandler.useItem"
class UseItemWrapper : public SyncToMemoryObject {
  NS_CLASS(UseItemWrapper, SyncToMemoryObject)

 public:
  UseItemWrapper();
  int itemId = 0;
  // None is the starting value, and nothing here derives the type from itemId.
  ClassType classType = ClassType::None;
  // Reply only; syncToMemory passes it on through syncItems.
  std::vector<std::shared_ptr<Item>> items;
  void syncToMemory() override;
  static void describe(NSClassBuilder<UseItemWrapper>& c);
};
