/*
 * Supplies the online board's own part of a piece, which the shared CapBody template builds on,
 * and the use of an armed item. A tap meets tapTakenFirst() first: a locked cell refuses it, an
 * armed item may start useItemToServer(), and a false result means the tap was not taken.
 * useItemToServer() waits for the server before it changes the piece, the item's count and the
 * save.
 */
#include "board/Cap.h"

#include "app/net/ItemRoutes.h"
#include "app/records/ConsumeItems.h"
#include "board/BoardServices.h"
#include "board/CapShadow.h"
#include "board/core/BonusBadges.h"
#include "board/core/CapBodyMethods.h"
#include "board/CoreGameManager.h"
#include "board/items/BoardConsumeItem.h"
#include "board/items/UseItemController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "framework/ui/NSUICanvas.h"

// Pairs with the extern template declaration in Cap.h, so other sources link to this instantiation
// instead of making their own.
template class boardcore::CapBody<Cap, CapShadow, CoreGameManager>;

using boardcore::setShown;

bool Cap::isSpecialGrey() const { return type == CapType::Grey || type == CapType::Grey2Grey; }

bool Cap::isSpecialBlack() const {
  // Blockers 200 to 204 are outside this range and return false.
  const int t = static_cast<int>(type);
  return t >= 205 && t <= 212;
}

Cap* Cap::openPiece(CoreGameManager& gm, const std::string& className) {
  engine::Transform* layer = gm.capsLayer() ? &gm.capsLayer()->transform() : nullptr;
  NSUICanvas* ui = BoardServices::ui();
  return ui ? dynamic_cast<Cap*>(ui->show(className, layer)) : nullptr;
}

// ---------------------------------------------------------------- the tap

bool Cap::tapTakenFirst(CoreGameManager& gm) {
  if (gm.saveData->checkRoundItem(pos.ToPosKey())) {
    gm.playSoundEffect("Audio/wrong");
    return true;
  }
  if (gm.useItem && gm.currentConsumeItem) {
    const int itemType = static_cast<int>(gm.currentConsumeItem->itemType);
    if ((itemType >= 300 && itemType <= 306) || itemType == 5) {
      // Lowered before the request and before the colour check, so the next tap is not taken as
      // another use. Other item types skip this block and stay armed.
      gm.useItem = false;
      if (itemType >= 300 && itemType <= 303) {
        startTask(useItemToServer(static_cast<CapType>(itemType),
                                  static_cast<CapColor>(gm.currentConsumeItem->effectValue), pos, false));
        return true;
      }
      if (!gm.currentConsumeItemColor) {
        gm.playSoundEffect("Audio/wrong");
        return true;
      }
      // Item 5 becomes a colour cap, whose kind and colour share one number: with 102 chosen it
      // places kind 102 in Blue. Item 304 with the same choice places kind 304 in Blue.
      const int colour = gm.currentConsumeItemColor->effectValue;
      if (itemType == 5)
        startTask(useItemToServer(static_cast<CapType>(colour), static_cast<CapColor>(colour), pos, true));
      else
        startTask(useItemToServer(static_cast<CapType>(itemType), static_cast<CapColor>(colour), pos, false));
      return true;
    }
  }
  return false;
}

void Cap::tellPetsOfTap(CoreGameManager& gm) { gm.tellPetsOnCell(pos); }

engine::Task Cap::useItemToServer(CapType capType, CapColor capColor, CapPosition capPos, bool isCap) {
  CoreGameManager* gm = CoreGameManager::current();
  std::shared_ptr<ConsumeItem> item = gm->currentConsumeItem;
  // One request at a time per piece. The local pointer keeps the item alive after the controller's
  // own is reset below.
  if (useItemDoing || !item) co_return;
  engine::Handle<BoardMaskUseItem> mask = BoardConsumeItem::openBusyMask();
  useItemDoing = true;
  auto record = std::make_shared<UseItemWrapper>();
  record->itemId = item->id();
  record->classType = ClassType::ItemType;
  engine::Handle<Cap> self(this);
  co_await record->sync();
  // The piece is replaced below: from here on it may be gone, the board controller stays.
  if (!record->hasServerError()) {
    record->syncToMemory();
    // The piece is looked up by cell, since the one tapped may have changed during the wait. After
    // the replacement a different piece stands there, so the match check looks it up once more.
    if (Cap* tapped = gm->capAt(capPos)) gm->replaceCapWithType(tapped, capType, capColor);
    item->count -= 1;
    item->currentNumber -= 1;
    gm->currentConsumeItem.reset();
    gm->currentConsumeItemColor.reset();
    if (isCap) {
      if (Cap* placed = gm->capAt(capPos)) gm->checkSameCap(placed);
      BoardServices::achieveByKey(32);
    }
    if (UseItemController* layer = gm->useItemController.get()) layer->closeMask();
    gm->saveGame();
  }
  // Reached after a server error too, in which case the piece, the item's count and the save are
  // unchanged.
  BoardConsumeItem::closeBusyMask(mask);
  if (Cap* me = self.get()) me->useItemDoing = false;
}

// ---------------------------------------------------------------- bonus badges

bool Cap::setupOwnBonus() {
  if (bonusType != CapBonusType::Coin) return false;
  setShown(coin_, true);
  return true;
}

void Cap::hideOwnBonus() { setShown(coin_, false); }

const char* Cap::bonusSound(CapBonusType b) { return boardcore::bonusSoundOf(b, nullptr, nullptr); }

void Cap::afterBonusShown() { CoreGameManager::current()->checkRoundTarget(pos); }

// ---------------------------------------------------------------- template

void Cap::takeOwnParts(const boardcore::CapFaceParts& parts, engine::SceneObject* root) {
  // Set before the virtual call, so a kind's own override can already use the coin image.
  coin_ = parts.coin;
  buildOwnParts(root);
}
