/*
 * Builds the cells of the item bar and handles their taps. LoadData ties a cell to a shared item
 * record; useItemClick then checks the lock, touch, the current choice, the uses left and the
 * owned count, in that order, before it acts by item type. Direct arming goes through
 * currentConsumeItem and useItem on the game manager, while the steps item runs useItemToServer as
 * a coroutine behind a busy mask. update compares the record and the manager with what is shown,
 * so changes made elsewhere appear here too.
 */
#include "board/items/BoardConsumeItem.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ItemRoutes.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/items/UseItemController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "framework/ui/BoardWithId.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardConsumeItem);

namespace {
// The steps item adds steps only while fewer than this are left.
constexpr int kStepsFull = 30;

void toast(const char* text) {
  if (NSUICanvas* ui = BoardServices::ui()) ui->showSingletonMessage(NSLocalize::localizeForCode(text));
}

void setShown(engine::Component* c, bool shown) {
  if (c) c->object().setActive(shown);
}

// These types need a colour before they can be armed; 300 to 303 fall outside and are armed
// directly by useItemClick.
bool isColourItem(int t) { return t == 5 || (t >= 304 && t <= 306); }

engine::SceneObject* buildCell(engine::Transform* parent) {
  // A compact cell: the bar stands in the narrow band between the board and the word bar.
  engine::SceneObject* root = NSUIBuild::rect("BoardConsumeItem", parent, {64.f, 60.f});
  engine::Transform* t = &root->transform();
  auto* cell = root->addComponent<BoardConsumeItem>();
  cell->backgroundImg_ = NSUIBuild::image(NSUIBuild::rect("backgroundImg", t, {60.f, 60.f}), "Images/UI/panelDark");
  cell->selectImg_ = NSUIBuild::image(NSUIBuild::rect("selectImg", t, {66.f, 66.f}), "Images/UI/glow");
  cell->selectImg_->object().setActive(false);
  cell->itemImg_ = NSUIBuild::image(NSUIBuild::rect("itemImg", t, {46.f, 46.f}, {0.f, 4.f}), "");
  cell->countTxt_ = NSUIBuild::text(NSUIBuild::rect("countTxt", t, {30.f, 22.f}, {18.f, -18.f}), "0", 18);
  cell->lockImg_ = NSUIBuild::image(NSUIBuild::rect("lockImg", t, {36.f, 36.f}), "Images/Target/lock");
  cell->lockImg_->object().setActive(false);
  engine::SceneObject* hit = NSUIBuild::rect("useItemButton", t, {64.f, 60.f});
  // The one image that keeps taking raycasts: invisible, but as large as the cell, so a tap on the
  // picture or the count still reaches the button.
  NSUIBuild::image(hit, "", engine::Color(1.f, 1.f, 1.f, 0.f));
  cell->useItemButton_ = hit->addComponent<engine::Button>();
  for (auto* img : root->getComponentsInChildren<engine::Image>(true))
    if (&img->object() != hit) img->setRaycastTarget(false);
  cell->bindButtons();
  return root;
}

const engine::TemplateRegistration cellTemplate(Cap::templatePath("BoardConsumeItem"), buildCell);
}  // namespace

void BoardConsumeItem::startPulse(engine::Image* mark) {
  if (!mark) return;
  mark->object().setActive(true);
  // One beat lasts 0.8 seconds: 0.3 to grow to 1.3, 0.1 held, 0.3 back to 1 and 0.1 held.
  auto once = std::make_shared<NSSequence>(
      std::vector<NSFiniteTimeActionPtr>{std::make_shared<NSScaleTo>(1.3f, 0.3f), std::make_shared<NSDelayTime>(0.1f),
                                         std::make_shared<NSScaleTo>(1.f, 0.3f), std::make_shared<NSDelayTime>(0.1f)});
  TransformExtend::runAction(&mark->transform(), std::make_shared<NSRepeatForever>(once));
}

void BoardConsumeItem::stopPulse(engine::Image* mark) {
  if (!mark) return;
  TransformExtend::stopAllAction(&mark->transform());
  // The pulse may be stopped in mid-beat, so the scale is put back to 1; otherwise the mark would
  // keep whatever size it had reached.
  mark->transform().setLocalScale({1.f, 1.f, 1.f});
  mark->object().setActive(false);
}

engine::Handle<BoardMaskUseItem> BoardConsumeItem::openBusyMask() {
  NSUICanvas* ui = BoardServices::ui();
  return engine::Handle<BoardMaskUseItem>(ui ? ui->show<BoardMaskUseItem>() : nullptr);
}

// Takes the handle by reference so that the caller's copy is emptied as well. A mask that never
// opened or is already gone is passed over.
void BoardConsumeItem::closeBusyMask(engine::Handle<BoardMaskUseItem>& mask) {
  if (BoardMaskUseItem* m = mask.get()) engine::SceneObject::destroyImmediate(&m->object());
  mask = nullptr;
}

void BoardConsumeItem::bindButtons() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardConsumeItem> self(this);
  if (engine::Button* b = useItemButton_.get())
    b->onClick.addListener([self] {
      if (BoardConsumeItem* me = self.get()) me->useItemClick();
    });
}

void BoardConsumeItem::start() { bindButtons(); }

void BoardConsumeItem::LoadData(std::shared_ptr<ConsumeItem> item) {
  consumeItem_ = std::move(item);
  if (!consumeItem_) return;
  if (engine::Image* img = itemImg_.get()) {
    if (NSUICanvas* ui = BoardServices::ui()) img->setSprite(ui->createSprite<ConsumeItem>(consumeItem_->resId));
    const float s = static_cast<int>(consumeItem_->itemType) == 5 ? 0.63f : 1.f;
    img->transform().setLocalScale({s, s, 1.f});
  }
  showCount();
  // The uses of this round are kept apart from the owned count: with 10 owned and a useNumber of
  // 3, the cell is spent after three uses. This must be set before refreshItemColor, which reads
  // it to choose the fade.
  consumeItem_->currentNumber = consumeItem_->useNumber;
  isNumberLessZero = false;
  refreshItemColor();
  GameManager* app = GameManager::current();
  // Missing app or player data counts as locked; otherwise the cell is open once the player's
  // round is 2 or more. The answer is worked out here only, not every frame.
  isLock = !app || !app->playerData || app->playerData->round <= 1;
  setShown(lockImg_.get(), isLock);
}

void BoardConsumeItem::showCount() {
  shownCount_ = consumeItem_->count;
  if (engine::Text* t = countTxt_.get()) t->setText(std::to_string(shownCount_));
}

void BoardConsumeItem::refreshItemColor() {
  if (!consumeItem_) return;
  const float alpha = consumeItem_->count <= 0 || consumeItem_->currentNumber <= 0 ? 0.5f : 1.f;
  for (engine::Image* img : {itemImg_.get(), backgroundImg_.get()}) {
    if (!img) continue;
    // Only the alpha is replaced, so the images keep the colour they already have.
    engine::Color c = img->color();
    c.a = alpha;
    img->setColor(c);
  }
}

void BoardConsumeItem::update() {
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm || !consumeItem_) return;
  engine::Image* mark = selectImg_.get();
  // Once a colour is chosen the mark belongs to its row on the colour board, so the cell is marked
  // only for an item armed without one.
  const bool armed = gm->currentConsumeItem == consumeItem_ && !gm->currentConsumeItemColor;
  if (mark && armed && !mark->object().activeSelf()) startPulse(mark);
  if (mark && !armed && mark->object().activeSelf()) stopPulse(mark);
  if (consumeItem_->count != shownCount_) {
    showCount();
    refreshItemColor();
  }
  // The flag lets the fade for spent uses run once instead of every frame; LoadData clears it
  // again.
  if (consumeItem_->currentNumber <= 0 && !isNumberLessZero) {
    isNumberLessZero = true;
    refreshItemColor();
  }
}

void BoardConsumeItem::useItemClick() {
  CoreGameManager* gm = CoreGameManager::existing();
  if (!gm || !consumeItem_) return;
  if (isLock) {
    toast("第2关后开放");
    return;
  }
  if (!gm->touchEnable) return;
  // This stands ahead of the checks on uses and count, so an armed item can still be put down when
  // neither is left.
  if (gm->currentConsumeItem == consumeItem_) {
    gm->currentConsumeItem.reset();
    if (UseItemController* layer = gm->useItemController.get()) layer->closeMask();
    gm->playSoundEffect("Audio/tap_button");
    return;
  }
  gm->playSoundEffect("Audio/tap_button");
  // Uses spent end the tap: the uses of a round are the item's useNumber.
  if (consumeItem_->currentNumber <= 0) {
    toast("次数已使用完!");
    return;
  }
  // With none owned, the round is paused and the shop is told which item was wanted. The tap ends
  // there, so buying the item does not also use it.
  if (consumeItem_->count <= 0) {
    gm->pauseGame();
    if (auto* shop = dynamic_cast<BoardWithId*>(BoardServices::showBoard("BoardShop")))
      shop->LoadData(consumeItem_->id());
    return;
  }
  const int type = static_cast<int>(consumeItem_->itemType);
  if (isColourItem(type)) {
    // Nothing is armed yet: useItem and the current item are set when a colour row is tapped.
    gm->openConsumeItemBoardColorSelect(consumeItem_);
  } else if (type >= 300 && type <= 303) {
    gm->useItem = true;
    gm->currentConsumeItem = consumeItem_;
    if (UseItemController* layer = gm->useItemController.get()) layer->showMask();
  } else if (consumeItem_->itemType == ItemType::Steps) {
    // The limit is tested before the use and the effect is added uncapped: at 29 steps an item
    // worth 5 leads to 34, while at 30 it is refused.
    if (gm->saveData->currentSteps < kStepsFull)
      startTask(useItemToServer());
    else
      toast("步骤已满");
  }
}

engine::Task BoardConsumeItem::useItemToServer() {
  // A second tap while a request is running ends here, so one use cannot be sent twice. The flag
  // and the mask are set before the wait and released after it, whether the server agreed or not.
  if (useItemDoing || !consumeItem_) co_return;
  mask_ = openBusyMask();
  useItemDoing = true;
  auto record = std::make_shared<UseItemWrapper>();
  record->itemId = consumeItem_->id();
  record->classType = ClassType::ItemType;
  co_await record->sync();
  if (!record->hasServerError()) {
    record->syncToMemory();
    // The manager is looked up after the wait because it may have gone in the meantime; then the
    // record is still synced to memory, but no steps are added and no counts fall.
    if (CoreGameManager* gm = CoreGameManager::existing()) {
      gm->saveData->currentSteps += consumeItem_->effectValue;
      consumeItem_->count -= 1;
      consumeItem_->currentNumber -= 1;
      refreshItemColor();
      // Saving comes after the steps have been added, so that the saved round includes them.
      gm->saveGame();
    }
  }
  closeBusyMask(mask_);
  useItemDoing = false;
}
