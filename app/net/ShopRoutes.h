#pragma once
// Request records of the shop handler: shop activity refreshes. One class per route;
// each constructor sets the route and nothing else.
#include <memory>
#include <string>
#include <vector>

#include "app/net/ReplyRecords.h"
#include "app/net/SyncToMemoryObject.h"

// "game.shopHandler.getShopActivityRefreshNumber"
class GetShopActivityRefreshNumberWrapper : public SyncToMemoryObject {
  NS_CLASS(GetShopActivityRefreshNumberWrapper, SyncToMemoryObject)

 public:
  GetShopActivityRefreshNumberWrapper();
  int activityArcadeRefreshNumber = 0;
  int serverRefreshNumber = 0;
  static void describe(NSClassBuilder<GetShopActivityRefreshNumberWrapper>& c);
};

// "game.shopHandler.updateShopActivityDatas"
class UpdateShopActivityDatasWrapper : public NSAsyncNetEntity {
  NS_CLASS(UpdateShopActivityDatasWrapper, NSAsyncNetEntity)

 public:
  UpdateShopActivityDatasWrapper();
  std::string shopActivityDatasStr;
  static void describe(NSClassBuilder<UpdateShopActivityDatasWrapper>& c);
};

// "game.shopHandler.updateShopActivityRefreshNumber"
class UpdateShopActivityRefreshNumberWrapper : public NSAsyncNetEntity {
  NS_CLASS(UpdateShopActivityRefreshNumberWrapper, NSAsyncNetEntity)

 public:
  UpdateShopActivityRefreshNumberWrapper();
};
