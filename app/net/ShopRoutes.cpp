/*
 * Ties three shop requests to their server routes and declares which members travel in which
 * direction: those described with req go out with the request, those with res are filled from the
 * reply. The refresh-number query builds on SyncToMemoryObject, so its reply can bring player
 * totals too; the two updates build directly on NSAsyncNetEntity and have no such merge.
 */
#include "app/net/ShopRoutes.h"

#include "app/net/PlayerData.h"

namespace {
constexpr uint32_t req = NSAsyncRequestAttribute;
constexpr uint32_t res = NSAsyncResponseAttribute;
}  // namespace

GetShopActivityRefreshNumberWrapper::GetShopActivityRefreshNumberWrapper()
    : SyncToMemoryObject("game.shopHandler.getShopActivityRefreshNumber") {}
void GetShopActivityRefreshNumberWrapper::describe(NSClassBuilder<GetShopActivityRefreshNumberWrapper>& c) {
  c.field("activityArcadeRefreshNumber", &GetShopActivityRefreshNumberWrapper::activityArcadeRefreshNumber, res)
      .field("serverRefreshNumber", &GetShopActivityRefreshNumberWrapper::serverRefreshNumber, res);
}

UpdateShopActivityDatasWrapper::UpdateShopActivityDatasWrapper()
    : NSAsyncNetEntity("game.shopHandler.updateShopActivityDatas") {}
void UpdateShopActivityDatasWrapper::describe(NSClassBuilder<UpdateShopActivityDatasWrapper>& c) {
  c.field("shopActivityDatasStr", &UpdateShopActivityDatasWrapper::shopActivityDatasStr, req);
}

// Adds no members to the base record, so it needs no describe of its own.
UpdateShopActivityRefreshNumberWrapper::UpdateShopActivityRefreshNumberWrapper()
    : NSAsyncNetEntity("game.shopHandler.updateShopActivityRefreshNumber") {}

NS_REGISTER_CLASS(GetShopActivityRefreshNumberWrapper);
NS_REGISTER_CLASS(UpdateShopActivityDatasWrapper);
NS_REGISTER_CLASS(UpdateShopActivityRefreshNumberWrapper);
