#include "lobby/mail/BoardMailItemConfirmAccessory.h"

#include <string>

#include "app/GameManager.h"
#include "app/net/ReplyRecords.h"
#include "app/records/Collection.h"
#include "app/records/ConsumeItems.h"
#include "app/records/ShopRecords.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardMailItemConfirmAccessory);

namespace {
engine::TemplateRegistration iconTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardMailItemConfirmAccessory", [](engine::Transform* parent) {
      const float w = BoardMailItemConfirmAccessory::Width;
      engine::SceneObject* root = NSUIBuild::rect("BoardMailItemConfirmAccessory", parent, {w, w});
      auto* icon = root->addComponent<BoardMailItemConfirmAccessory>();
      icon->bgImg_ = NSUIBuild::image(NSUIBuild::fill("bgImg_", &root->transform()), "Images/UI/panelDark");
      icon->itemImg_ = NSUIBuild::image(NSUIBuild::fill("itemImg_", &root->transform()), "");
      icon->count_ = NSUIBuild::text(NSUIBuild::rect("count_", &root->transform(), {w, 30}, {0, -w / 2.f + 12.f}), "",
                                     22, engine::Color::white(), engine::TextAnchor::MiddleRight);
      for (engine::Graphic* g :
           {static_cast<engine::Graphic*>(icon->bgImg_.get()), static_cast<engine::Graphic*>(icon->itemImg_.get()),
            static_cast<engine::Graphic*>(icon->count_.get())})
        g->setRaycastTarget(false);
      return root;
    });

void scaleTo(engine::Component* c, float s) {
  if (c) c->transform().setLocalScale({s, s, 1.f});
}
}  // namespace

BoardMailItemConfirmAccessory::Look BoardMailItemConfirmAccessory::lookOf(ClassType type) {
  switch (type) {
    case ClassType::Money:
    case ClassType::Diamond: return {Picture::Currency, 0.6f, std::nullopt};
    case ClassType::Energy: return {Picture::Currency, std::nullopt, std::nullopt};
    case ClassType::ItemType: return {Picture::ConsumeItem, 0.63f, 0.7f};
    case ClassType::Border: return {Picture::Border, 0.7f, std::nullopt};
    default: return {};
  }
}

void BoardMailItemConfirmAccessory::loadData(std::shared_ptr<Accessory> accessory) {
  accessory_ = std::move(accessory);
  if (!accessory_) return;
  const Look look = lookOf(accessory_->classType);
  NSUICanvas* ui = GameManager::current()->canvas();
  engine::Image* img = itemImg_.get();
  if (img && ui) {
    switch (look.picture) {
      case Picture::Currency:
        img->setSprite(ui->createSprite<Currency>(static_cast<int>(accessory_->classType)));
        break;
      case Picture::ConsumeItem:
        if (auto item = row<ConsumeItem>(accessory_->itemId))
          img->setSprite(ui->createSprite<ConsumeItem>(item->resId));
        break;
      case Picture::Border: img->setSprite(ui->createSprite<Border>(accessory_->itemId)); break;
      case Picture::None: break;
    }
  }
  if (look.scale) scaleTo(img, *look.scale);
  if (engine::Image* bg = bgImg_.get()) {
    bg->object().setActive(look.background.has_value());
    if (look.background) scaleTo(bg, *look.background);
  }
  if (engine::Text* count = count_.get()) {
    count->object().setActive(showsCount(accessory_->itemNumber));
    count->setText(std::to_string(accessory_->itemNumber));
  }
}

void BoardMailItemConfirmAccessory::playAnimator() {
  if (accessory_) flyReward(accessory_->classType, accessory_->itemId, accessory_->itemNumber);
}
