#pragma once
// One attachment icon of the mail reader: its picture by class type and its
// count; when the claim's reply changes the player data it flies its reward
// to the counters.
#include <memory>
#include <optional>

#include "app/net/ServerEnums.h"
#include "engine/core/Handle.h"
#include "lobby/boards/RewardIcon.h"

class Accessory;

class BoardMailItemConfirmAccessory : public RewardIcon {
 public:
  std::shared_ptr<Accessory> accessory_;

  static constexpr float Width = 96.f;

  // How an attachment of a class type looks: where its picture comes from, the picture's scale
  // (none: unchanged) and the item background's scale (none: hidden).
  struct Look {
    Picture picture = Picture::None;
    std::optional<float> scale;
    std::optional<float> background;
  };
  static Look lookOf(ClassType type);
  // The count is shown above one item only.
  static bool showsCount(int itemNumber) { return itemNumber > 1; }

  void loadData(std::shared_ptr<Accessory> accessory);
  void playAnimator() override;

 protected:
  const char* iconName() const override { return "BoardMailItemConfirmAccessory"; }
};
