/*
 * Builds the attachment icon's template and fills one icon from one attachment. lookOf maps the
 * class type to a picture source and scales, and loadData applies that look to the parts and sets
 * the count. playAnimator reads the attachment loadData stored, so it has to run after loadData to
 * fly anything.
 */
#include "lobby/mail/BoardMailItemConfirmAccessory.h"

#include <string>

#include "app/net/ReplyRecords.h"
#include "app/records/ConsumeItems.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardMailItemConfirmAccessory);

namespace {
engine::TemplateRegistration iconTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardMailItemConfirmAccessory", [](engine::Transform* parent) {
      const float w = BoardMailItemConfirmAccessory::Width;
      engine::SceneObject* root = NSUIBuild::rect("BoardMailItemConfirmAccessory", parent, {w, w});
      root->addComponent<BoardMailItemConfirmAccessory>()->buildParts(w, 30.f, 12.f, 22);
      return root;
    });
}  // namespace

// A class type without a case gets an empty look: no picture, no scale and a hidden background.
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
  // Stored before the null check, so loading null also forgets the previous attachment and
  // playAnimator then does nothing.
  accessory_ = std::move(accessory);
  if (!accessory_) return;
  const Look look = lookOf(accessory_->classType);
  // Only a consumable item has its table row looked up; the other pictures are chosen with a null
  // row.
  const std::shared_ptr<ConsumeItem> item =
      look.picture == Picture::ConsumeItem ? row<ConsumeItem>(accessory_->itemId) : nullptr;
  showPicture(look.picture, accessory_->classType, accessory_->itemId, item.get());
  if (look.scale) scaleTo(itemImg_.get(), *look.scale);
  if (engine::Image* bg = bgImg_.get()) {
    bg->object().setActive(look.background.has_value());
    if (look.background) scaleTo(bg, *look.background);
  }
  if (engine::Text* count = count_.get()) {
    count->object().setActive(showsCount(accessory_->itemNumber));
    // The text is set even while hidden: 1 leaves a hidden "1", 3 shows "3".
    count->setText(std::to_string(accessory_->itemNumber));
  }
}

void BoardMailItemConfirmAccessory::playAnimator() {
  if (accessory_) flyReward(accessory_->classType, accessory_->itemId, accessory_->itemNumber);
}
