/*
 * Builds a booster toggle from its template and moves it between locked, unarmed and armed.
 * LoadData has to hand over an item row first; until then clicks and frame updates do nothing.
 * Arming spends nothing here: it only sets isUse on the shared row and starts the pulsing mark.
 * The frame update watches the row's count, and a rise from zero goes through the same click path
 * as a tap.
 */
#include "rounds/start/BoardMoneyConsumeItem.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSLocalize.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "framework/ui/NSUIExtend.h"
#include "rounds/start/BoardWithId.h"

ENGINE_REGISTER_COMPONENT(BoardMoneyConsumeItem);

namespace {
const engine::TemplateRegistration toggleTemplate(
    std::string(NSUICanvas::BoardFolder) + BoardMoneyConsumeItem::TemplateName, [](engine::Transform* parent) {
      engine::SceneObject* root = NSUIBuild::rect(BoardMoneyConsumeItem::TemplateName, parent, {110.f, 110.f});
      engine::Transform* t = &root->transform();
      engine::SceneObject* select = NSUIBuild::rect("SelectImg", t, {124.f, 124.f});
      engine::Image* selectImg = NSUIBuild::image(select, "Images/RoundStart/select");
      selectImg->setRaycastTarget(false);
      engine::SceneObject* back = NSUIBuild::rect("BackgroundImg", t, {100.f, 100.f});
      engine::Image* backImg = NSUIBuild::image(back, "Images/RoundStart/itemBackground");
      auto* button = back->addComponent<engine::Button>();
      engine::Image* item = NSUIBuild::image(NSUIBuild::rect("ItemImg", t, {72.f, 72.f}), "Images/empty64");
      item->setRaycastTarget(false);
      engine::Text* count =
          NSUIBuild::text(NSUIBuild::rect("CountTxt", t, {60.f, 30.f}, {30.f, -38.f}), "0", 22, engine::Color::white());
      count->setRaycastTarget(false);
      engine::Image* lock = NSUIBuild::image(NSUIBuild::rect("LockImg", t, {100.f, 100.f}), "Images/RoundStart/lock");
      // The background picture carries the button, so the pictures and the count over it take no
      // raycasts. This matters most for the lock: a tap on a locked toggle has to reach
      // useItemClick, which answers with the message.
      lock->setRaycastTarget(false);
      auto* toggle = root->addComponent<BoardMoneyConsumeItem>();
      toggle->backgroundImg_ = backImg;
      toggle->itemImg_ = item;
      toggle->selectImg_ = selectImg;
      toggle->countTxt_ = count;
      toggle->useItemButton_ = button;
      toggle->lockImg_ = lock;
      select->setActive(false);
      // Has to follow the assignment of useItemButton_: bound_ is set even when no button is
      // found, so a later call would not bind it.
      toggle->bindButton();
      return root;
    });
}  // namespace

void BoardMoneyConsumeItem::bindButton() {
  if (bound_) return;
  bound_ = true;
  engine::Handle<BoardMoneyConsumeItem> self(this);
  if (auto* b = useItemButton_.get())
    b->onClick.addListener([self] {
      if (self) self->useItemClick();
    });
}

void BoardMoneyConsumeItem::LoadData(std::shared_ptr<ConsumeItem> item) {
  consumeItem_ = std::move(item);
  if (!consumeItem_) return;
  GameManager* gm = GameManager::current();
  if (auto* img = itemImg_.get())
    if (NSUICanvas* ui = gm->canvas()) img->setSprite(ui->createSprite<ConsumeItem>(consumeItem_->resId));
  if (auto* t = countTxt_.get()) t->setText(std::to_string(consumeItem_->count));
  // Remembers the count just shown, so the next update sees no difference and does not take the
  // first load for a purchase.
  consumeItemCount = consumeItem_->count;
  consumeItem_->currentNumber = consumeItem_->useNumber;
  auto player = gm->playerData;
  // Open from round 2 on: round 1 stays locked, and so does a player not yet loaded or a round
  // still at its default value. The test runs only here, so a later change of round shows at the
  // next load.
  const bool open = player && player->round != NSObj::default_value && player->round > 1;
  if (open) {
    if (auto* l = lockImg_.get()) l->object().setActive(false);
  } else {
    isLock = true;
    if (auto* l = lockImg_.get()) l->object().setActive(true);
  }
}

void BoardMoneyConsumeItem::useItemClick() {
  // A toggle left without a row (fewer coin-shop items than toggles) does nothing.
  if (!consumeItem_) return;
  GameManager* gm = GameManager::current();
  NSUICanvas* ui = gm->canvas();
  if (isLock) {
    if (ui) ui->showSingletonMessage(NSLocalize::localizeForCode("第2关后开放"));
    return;
  }
  // Tested before the count, so an armed toggle can be switched off even when none is left. The
  // pulse repeats forever and has to be stopped by hand.
  if (consumeItem_->isUse) {
    consumeItem_->isUse = false;
    if (auto* s = selectImg_.get()) {
      TransformExtend::stopAllAction(&s->transform());
      s->object().setActive(false);
    }
    gm->playSoundEffect("Audio/tap_button");
    return;
  }
  gm->playSoundEffect("Audio/tap_button");
  if (consumeItem_->count <= 0) {
    // The money shop is another layer's board: opened by name, filled through its id interface.
    engine::Component* shop = ui ? ui->show(std::string_view("BoardMoneyShop")) : nullptr;
    if (auto* filled = dynamic_cast<BoardWithId*>(shop)) filled->LoadData(consumeItem_->id());
    return;
  }
  arm();
}

void BoardMoneyConsumeItem::arm() {
  // The flag is set before the picture is looked up, so the booster is armed even if its mark is
  // gone.
  consumeItem_->isUse = true;
  engine::Image* s = selectImg_.get();
  if (!s) return;
  s->object().setActive(true);
  // Stops an earlier pulse so that two loops never scale the mark at once. One cycle lasts 0.3 +
  // 0.1 + 0.3 + 0.1 = 0.8.
  TransformExtend::stopAllAction(&s->transform());
  TransformExtend::runAction(
      &s->transform(),
      std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(std::vector<std::shared_ptr<NSFiniteTimeAction>>{
          std::make_shared<NSScaleTo>(1.3f, 0.3f), std::make_shared<NSDelayTime>(0.1f),
          std::make_shared<NSScaleTo>(1.f, 0.3f), std::make_shared<NSDelayTime>(0.1f)})));
}

void BoardMoneyConsumeItem::update() {
  if (!consumeItem_ || consumeItem_->count == consumeItemCount) return;
  // Compares with the old count, so it has to run before consumeItemCount is overwritten. From 0
  // to 3 an open, unarmed toggle arms itself; from 2 to 5, or from 1 to 0, only the text changes.
  if (consumeItemCount == 0 && consumeItem_->count > consumeItemCount) useItemClick();
  consumeItemCount = consumeItem_->count;
  if (auto* t = countTxt_.get()) t->setText(std::to_string(consumeItemCount));
}
