/*
 * Draws one reward entry as a picture with an optional background and a count. loadData() turns
 * the class type into a Look through lookOf(), applies it with the helpers of the base class and
 * darkens the icon if the reward is already collected. The claim on the row calls setGray()
 * directly for icons already on screen, and playAnimator() flies the same stored entry.
 */
#include "lobby/achievements/BoardAchievementItemRewardAccessory.h"

#include <string>

#include "app/records/ConsumeItems.h"
#include "app/records/ItemGroup.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

ENGINE_REGISTER_COMPONENT(BoardAchievementItemRewardAccessory);

namespace {
const engine::Color CountInk = engine::Color::bytes(70, 52, 30);

engine::TemplateRegistration iconTemplate(
    std::string(NSUICanvas::BoardFolder) + "BoardAchievementItemRewardAccessory", [](engine::Transform* parent) {
      const float w = BoardAchievementItemRewardAccessory::Width;
      engine::SceneObject* root = NSUIBuild::rect("BoardAchievementItemRewardAccessory", parent, {w, w});
      auto* icon = root->addComponent<BoardAchievementItemRewardAccessory>();
      icon->buildParts(w, 26.f, 10.f, 20);
      // Pictures of different proportions share this square icon, so each keeps its own shape
      // instead of being stretched.
      icon->itemImg_->setPreserveAspect(true);
      return root;
    });
}  // namespace

// An empty scale means that loadData() leaves the picture's scale alone. A Cap consumable gets
// 0.63 while other consumables get none, and both show the background. Types not listed get no
// picture, scale or background.
BoardAchievementItemRewardAccessory::Look BoardAchievementItemRewardAccessory::lookOf(ClassType type,
                                                                                      ItemType consumable) {
  switch (type) {
    case ClassType::Money:
    case ClassType::Diamond: return {Picture::Currency, 0.8f, false};
    case ClassType::Energy: return {Picture::Currency, std::nullopt, false};
    case ClassType::ItemType:
      return {Picture::ConsumeItem, consumable == ItemType::Cap ? std::optional<float>(0.63f) : std::nullopt, true};
    case ClassType::Border: return {Picture::Border, 1.2f, false};
    default: return {};
  }
}

void BoardAchievementItemRewardAccessory::loadData(std::shared_ptr<ItemGroupItem> entry, RoundState state) {
  itemGroupItem_ = std::move(entry);
  roundState_ = state;
  if (!itemGroupItem_) return;
  std::shared_ptr<ConsumeItem> item;
  // The item id is looked up as a consumable only for this class type; for the others item stays
  // null and lookOf() is given ItemType::None.
  if (itemGroupItem_->classType == ClassType::ItemType) item = row<ConsumeItem>(itemGroupItem_->itemId);
  const Look look = lookOf(itemGroupItem_->classType, item ? item->itemType : ItemType::None);
  showPicture(look.picture, itemGroupItem_->classType, itemGroupItem_->itemId, item.get());
  if (look.scale) scaleTo(itemImg_.get(), *look.scale);
  if (engine::Image* bg = bgImg_.get()) bg->object().setActive(look.background);
  if (engine::Text* count = count_.get()) {
    // White on the dark plate; without it the count stands on the row's light body and takes its ink.
    count->setColor(look.background ? engine::Color::white() : CountInk);
    count->object().setActive(showsCount(itemGroupItem_->itemNumber));
    count->setText(std::to_string(itemGroupItem_->itemNumber));
  }
  // This has to come last, because the count colour set above would otherwise replace the grey.
  if (state == RoundState::Collected) setGray();
}

// Each part is optional and is skipped when its handle is empty. Only fixed colours are set, so
// calling it again changes nothing.
void BoardAchievementItemRewardAccessory::setGray() {
  if (engine::Image* bg = bgImg_.get()) bg->setColor(engine::Color::black());
  if (engine::Image* img = itemImg_.get()) img->setColor(engine::Color::black());
  if (engine::Text* count = count_.get()) count->setColor(engine::Color::gray());
}

void BoardAchievementItemRewardAccessory::playAnimator() {
  // Before loadData() has stored an entry there is nothing to fly, and the call does nothing.
  if (itemGroupItem_) flyReward(itemGroupItem_->classType, itemGroupItem_->itemId, itemGroupItem_->itemNumber);
}
