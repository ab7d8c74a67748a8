/*
 * Maps the item requests and hands the items in their replies on to the game. The usual path is to
 * set the ids, send the record, check for an error and call syncToMemory, which runs the base step
 * and then syncItems. UpdateItemsWrapper has no such step, as it is a plain NSAsyncNetEntity that
 * only sends.
 */
#include "app/net/ItemRoutes.h"

#include "app/net/PlayerData.h"

namespace {
// Direction marks under short names, with internal linkage so that other sources can define req
// and res differently.
constexpr uint32_t req = NSAsyncRequestAttribute;
constexpr uint32_t res = NSAsyncResponseAttribute;
}  // namespace

BuyItemWrapper::BuyItemWrapper() : SyncToMemoryObject("game.itemHandler.buyItem") {}
void BuyItemWrapper::describe(NSClassBuilder<BuyItemWrapper>& c) {
  c.field("consumeItemPriceId", &BuyItemWrapper::consumeItemPriceId, req).field("items", &BuyItemWrapper::items, res);
}
void BuyItemWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  // Reading the list through carried ties it to the reply's key "items"; the string must match the
  // name given in describe.
  syncItems(carried("items", items));
}

BuyItemWithNumberWrapper::BuyItemWithNumberWrapper() : SyncToMemoryObject("game.itemHandler.buyItemWithNumber") {}
void BuyItemWithNumberWrapper::describe(NSClassBuilder<BuyItemWithNumberWrapper>& c) {
  // The item and its number are separate request keys, and neither is changed by the reply.
  c.field("itemId", &BuyItemWithNumberWrapper::itemId, req)
      .field("itemNumber", &BuyItemWithNumberWrapper::itemNumber, req)
      .field("items", &BuyItemWithNumberWrapper::items, res);
}
void BuyItemWithNumberWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  syncItems(carried("items", items));
}

BuyMoneyWrapper::BuyMoneyWrapper() : SyncToMemoryObject("game.itemHandler.buyMoney") {}
void BuyMoneyWrapper::describe(NSClassBuilder<BuyMoneyWrapper>& c) {
  // The reply list has the key outputGroupItems here, not items. This class adds no syncToMemory,
  // so only the inherited step runs and the list stays on the record for the caller.
  c.field("exchangeMoneyId", &BuyMoneyWrapper::exchangeMoneyId, req)
      .field("outputGroupItems", &BuyMoneyWrapper::outputGroupItems, res);
}

BuyStepsWrapper::BuyStepsWrapper() : SyncToMemoryObject("game.itemHandler.buySteps") {}
// No reply member is added, so any effect of syncToMemory comes from the base class.
void BuyStepsWrapper::describe(NSClassBuilder<BuyStepsWrapper>& c) { c.field("itemId", &BuyStepsWrapper::itemId, req); }

UpdateItemsWrapper::UpdateItemsWrapper() : NSAsyncNetEntity("game.itemHandler.updateItems") {}
void UpdateItemsWrapper::describe(NSClassBuilder<UpdateItemsWrapper>& c) {
  c.field("itemStr", &UpdateItemsWrapper::itemStr, req);
}

UseItemWrapper::UseItemWrapper() : SyncToMemoryObject("game.itemHandler.useItem") {}
void UseItemWrapper::describe(NSClassBuilder<UseItemWrapper>& c) {
  // classType is sent along with the id, so both have to be set before the record is sent.
  c.field("itemId", &UseItemWrapper::itemId, req)
      .field("classType", &UseItemWrapper::classType, req)
      .field("items", &UseItemWrapper::items, res);
}
void UseItemWrapper::syncToMemory() {
  SyncToMemoryObject::syncToMemory();
  syncItems(carried("items", items));
}

// All six item records are listed, the send-only one included.
NS_REGISTER_CLASS(BuyItemWrapper);
NS_REGISTER_CLASS(BuyItemWithNumberWrapper);
NS_REGISTER_CLASS(BuyMoneyWrapper);
NS_REGISTER_CLASS(BuyStepsWrapper);
NS_REGISTER_CLASS(UpdateItemsWrapper);
NS_REGISTER_CLASS(UseItemWrapper);
