#pragma once
// One reward icon of an achievement row: its picture by class type and its
// count, darkened once the reward has been collected; when the player data
// changes it flies its reward to the counters.
#include <memory>
#include <optional>

#include "app/net/ServerEnums.h"
#include "app/records/RecordEnums.h"
#include "engine/core/Handle.h"
#include "lobby/boards/RewardIcon.h"

class ItemGroupItem;

class BoardAchievementItemRewardAccessory : public RewardIcon {
 public:
  std::shared_ptr<ItemGroupItem> itemGroupItem_;
  RoundState roundState_ = RoundState::NotPass;

  static constexpr float Width = 72.f;

  // How a reward of a class type looks: where its picture comes from, the picture's scale (none:
  // unchanged; a consumable is scaled only when it is a Cap) and whether the item background shows.
  struct Look {
    Picture picture = Picture::None;
    std::optional<float> scale;
    bool background = false;
  };
  static Look lookOf(ClassType type, ItemType consumable = ItemType::None);
  // The count is hidden for nothing or less.
  static bool showsCount(int itemNumber) { return itemNumber > 0; }

  void loadData(std::shared_ptr<ItemGroupItem> entry, RoundState state);
  void setGray();
  void playAnimator() override;

 protected:
  const char* iconName() const override { return "BoardAchievementItemRewardAccessory"; }
};
