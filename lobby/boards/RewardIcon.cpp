#include "lobby/boards/RewardIcon.h"

#include "app/GameManager.h"
#include "app/records/Collection.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/NSUICanvas.h"

void RewardIcon::start() {
  engine::Handle<RewardIcon> self(this);
  listenerId_ = GameManager::current()->addEventListener([self] {
    if (self) self->playAnimator();
  });
}

void RewardIcon::onDestroy() {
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
      if (auto item = row<ConsumeItem>(itemId)) gm->playAnimatorConsumeItem(item, from, number);
      break;
    case ClassType::Border:
      if (auto border = row<Border>(itemId)) gm->playAnimatorBorder(border, from);
      break;
    default: break;
  }
}
