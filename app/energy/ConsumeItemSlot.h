#pragma once
// One slot of a round start board that shows a consumable item of the coin
// shop (the board's item widget implements it).
#include <memory>

class ConsumeItem;

class ConsumeItemSlot {
 public:
  virtual ~ConsumeItemSlot() = default;
  // Shows the row (its count refreshed just before).
  virtual void LoadData(std::shared_ptr<ConsumeItem> item) = 0;
};
