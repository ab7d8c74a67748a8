/*
 * Gives the shop rows and boards the player's totals, toasts, questions and masks. Each call looks
 * up the game manager or canvas afresh and keeps nothing between calls. Without a canvas a toast
 * or question is dropped and the mask handle comes back empty.
 */
#include "lobby/shop/ShopBoards.h"

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/BoardConfirmTemp.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "framework/ui/NSUICanvas.h"
#include "rounds/RoundScreens.h"

namespace ShopBoards {

namespace {
PlayerData* player() {
  return GameManager::IsAlive() && GameManager::current()->playerData ? GameManager::current()->playerData.get()
                                                                      : nullptr;
}
}  // namespace

int diamonds() { return player() ? player()->diamond : 0; }
int money() { return player() ? player()->money : 0; }
int energy() { return player() ? player()->energy : 0; }

void toast(const std::string& text) {
  if (NSUICanvas* ui = RoundScreens::canvas()) ui->showSingletonMessage(NSLocalize::localizeForCode(text));
}

void diamondShortage() {
  toast(DiamondShortText);
  RoundScreens::openByName(RechargeBoard, true);
}

void confirm(const std::string& question, std::function<void()> ok) {
  NSUICanvas* ui = RoundScreens::canvas();
  if (!ui) return;
  // The callback is attached only once the board is open. If no canvas or board is there, `ok` is
  // discarded unrun, so a caller must not wait for it.
  if (BoardConfirmTemp* board = ui->showScale<BoardConfirmTemp>(question, "")) board->OnConfirm = std::move(ok);
}

engine::Handle<BoardMaskUseItem> openMask() {
  NSUICanvas* ui = RoundScreens::canvas();
  return engine::Handle<BoardMaskUseItem>(ui ? ui->show<BoardMaskUseItem>() : nullptr);
}

// Takes the caller's handle by reference to clear it. A mask that is already gone resolves to
// null, so a second call destroys nothing.
void closeMask(engine::Handle<BoardMaskUseItem>& mask) {
  if (BoardMaskUseItem* m = mask.get()) engine::SceneObject::destroyImmediate(&m->object());
  mask = nullptr;
}

void dimImage(engine::Image* image, bool dim) {
  if (!image) return;
  engine::Color c = image->color();
  c.a = dim ? 0.5f : 1.f;
  image->setColor(c);
}

}  // namespace ShopBoards
