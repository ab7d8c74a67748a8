/*
 * Binds a row's button at most once and brackets its request with the busy mask and the
 * `useItemDoing` flag.
 */
#include "lobby/shop/ShopRow.h"

#include "framework/ui/BoardMaskUseItem.h"
#include "lobby/shop/ShopBoards.h"

void ShopRow::bindButtons() {
  if (bound_) return;
  bound_ = true;
  bindRow();
}

void ShopRow::beginRequest() {
  mask_ = ShopBoards::openMask();
  useItemDoing = true;
}

void ShopRow::endRequest() {
  ShopBoards::closeMask(mask_);
  useItemDoing = false;
}
