#pragma once
// One booster toggle of a round start board: the coin-shop item's picture and
// owned count, a lock until round 2 is passed, a pulsing mark while armed,
// the money shop when none is owned, and arming by itself when the count
// rises from 0 (a purchase in the money shop).
#include <memory>

#include "app/energy/ConsumeItemSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ConsumeItem;

class BoardMoneyConsumeItem : public engine::Component, public ConsumeItemSlot {
 public:
  static constexpr const char* TemplateName = "BoardMoneyConsumeItem";

  engine::Handle<engine::Image> backgroundImg_;
  engine::Handle<engine::Image> itemImg_;
  engine::Handle<engine::Image> selectImg_;
  engine::Handle<engine::Text> countTxt_;
  engine::Handle<engine::Button> useItemButton_;
  engine::Handle<engine::Image> lockImg_;
  std::shared_ptr<ConsumeItem> consumeItem_;
  int consumeItemCount = 0;
  bool isLock = false;

  void LoadData(std::shared_ptr<ConsumeItem> item) override;
  void useItemClick();
  // Binds the toggle's button (once; the layout calls it).
  void bindButton();

 protected:
  void update() override;

 private:
  void arm();
  bool bound_ = false;
};
