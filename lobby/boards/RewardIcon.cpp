/*
 * Shows one reward and flies it to the counters. A derived icon decides what to show and
 * implements playAnimator, which start hooks to the game manager's event; showPicture and
 * flyReward are the tools it uses for the two jobs. The listener lasts from start to onDestroy.
 */
#include "lobby/boards/RewardIcon.h"

#include "app/GameManager.h"
#include "app/records/Collection.h"
#include "app/records/ConsumeItems.h"
#include "app/records/ShopRecords.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

void RewardIcon::buildParts(float w, float countHeight, float countInset, int fontSize) {
  engine::Transform* t = &transform();
  bgImg_ = NSUIBuild::image(NSUIBuild::fill("bgImg_", t), "Images/UI/panelDark");
  itemImg_ = NSUIBuild::image(NSUIBuild::fill("itemImg_", t), "");
  // Positions count from the icon's centre, so -w / 2 is its bottom edge: a width of 100 and an
  // inset of 20 put the count's centre at -30.
  count_ = NSUIBuild::text(NSUIBuild::rect("count_", t, {w, countHeight}, {0, -w / 2.f + countInset}), "", fontSize,
                           engine::Color::white(), engine::TextAnchor::MiddleRight);
  for (engine::Graphic* g : {static_cast<engine::Graphic*>(bgImg_.get()), static_cast<engine::Graphic*>(itemImg_.get()),
                             static_cast<engine::Graphic*>(count_.get())})
    g->setRaycastTarget(false);
}

void RewardIcon::showPicture(Picture picture, ClassType type, int itemId, const ConsumeItem* item) {
  NSUICanvas* ui = GameManager::current()->canvas();
  engine::Image* img = itemImg_.get();
  if (!img || !ui) return;
  switch (picture) {
    case Picture::Currency: img->setSprite(ui->createSprite<Currency>(static_cast<int>(type))); break;
    case Picture::ConsumeItem:
      // A consumable's picture goes by its row's resId, whereas a border's goes by itemId; a null
      // row leaves the image as it was.
      if (item) img->setSprite(ui->createSprite<ConsumeItem>(item->resId));
      break;
    case Picture::Border: img->setSprite(ui->createSprite<Border>(itemId)); break;
    case Picture::None: break;
  }
}

void RewardIcon::scaleTo(engine::Component* c, float s) {
  if (c) c->transform().setLocalScale({s, s, 1.f});
}

void RewardIcon::start() {
  // The listener holds a handle, not a bare pointer, so an event that comes after the icon is gone
  // does nothing.
  engine::Handle<RewardIcon> self(this);
  listenerId_ = GameManager::current()->addEventListener([self] {
    if (self) self->playAnimator();
  });
}

void RewardIcon::onDestroy() {
  // The manager may be gone first at shutdown, hence the check before it is asked for. An id of -1
  // means nothing is registered, as when start never ran.
  if (listenerId_ >= 0 && GameManager::IsAlive()) GameManager::current()->removeEventListener(listenerId_);
  listenerId_ = -1;
}

void RewardIcon::flyReward(ClassType type, int itemId, int number) {
  GameManager* gm = GameManager::current();
  NSUICanvas* ui = gm->canvas();
  engine::Transform* canvas = ui ? &ui->transform() : nullptr;
  engine::Transform* from = itemImg_ ? &itemImg_->transform() : &transform();
  switch (type) {
    case ClassType::Diamond: gm->playAnimatorDiamond(from, number, canvas); break;
    case ClassType::Money: gm->playAnimatorMoney(&transform(), number, canvas); break;
    case ClassType::ItemType:
      // A missing row has been logged by row, and the flight is left out.
      if (auto item = row<ConsumeItem>(itemId)) gm->playAnimatorConsumeItem(item, from, number);
      break;
    case ClassType::Border:
      if (auto border = row<Border>(itemId)) gm->playAnimatorBorder(border, from);
      break;
    default: break;
  }
}
