#pragma once
// The energy-bottle shop: a quantity from 1 up, its total in diamonds, and a
// confirmed purchase through the server. It stays open after a purchase.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class BoardMaskUseItem;
class ConsumeItem;

class BoardShopEnergy : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_, addButton_, removeButton_, buyButton_;
  engine::Handle<engine::Image> itemImg_;
  engine::Handle<engine::Text> buyCountTxt_, priceTxt_;
  int buyNumber = 1;
  std::shared_ptr<ConsumeItem> consumeItem_;
  bool useItemDoing = false;

  void LoadData(std::shared_ptr<ConsumeItem> consumeItem);
  void addClick();
  void removeClick();
  void buyClick();
  void doConfirm();
  void refreshNumber();
  void closeClick();
  engine::Task buyItemToServer();
  void bindButtons();
  // The price of the chosen quantity; 0 without a bottle.
  int totalPrice() const;

 protected:
  void start() override;

 private:
  engine::Handle<BoardMaskUseItem> mask_;
  bool bound_ = false;
};
