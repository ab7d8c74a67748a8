#pragma once
// The item shops: one row per price offer of a consumable, a confirmed
// purchase through the server, and the item's icons flown from the row.
// `BoardShop` is the in-round shop, sold for diamonds (a shortage opens the
// recharge board) and resuming a round in play when it closes; `BoardMoneyShop`
// is the gold-coin shop of the round start boards. `BtnShop` opens the
// in-round shop without rows.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "lobby/shop/ShopRow.h"
#include "rounds/start/BoardWithId.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class ConsumeItem;
class ConsumeItemPrice;

// One price row; its currency rules come from the shop it belongs to.
class ShopItemRow : public ShopRow {
 public:
  engine::Handle<engine::Image> selectImg_, moneyImg_, diamondImg_;
  engine::Handle<engine::Text> numberTxt_, priceTxt_;
  engine::Handle<engine::Button> buyItemButton_;
  std::shared_ptr<ConsumeItem> consumeItem_;
  std::shared_ptr<ConsumeItemPrice> consumeItemPrice_;

  void LoadData(std::shared_ptr<ConsumeItem> consumeItem, std::shared_ptr<ConsumeItemPrice> consumeItemPrice);
  void buyItemClick();
  void doConfirm();
  engine::Task buyItemToServer();

 protected:
  void bindRow() override;
  // The in-round shop's rules (diamonds, the recharge board, cap pictures scaled) or the coin shop's.
  virtual bool sellsForDiamonds() const = 0;
};

class BoardShopItem : public ShopItemRow {
 protected:
  bool sellsForDiamonds() const override { return true; }
};

class BoardMoneyShopItem : public ShopItemRow {
 protected:
  bool sellsForDiamonds() const override { return false; }
};

// A shop board: the panel moves in on the first frame; LoadData lists the offers of one item.
class ItemShopBoard : public engine::Component, public BoardWithId {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::SceneObject> context_, board_;

  void LoadData(int consumeItemId) override;
  virtual void closeClick();
  void bindButtons();

 protected:
  void start() override;
  // The row of this shop, made under `parent`.
  virtual ShopItemRow* showRow(engine::Transform* parent) = 0;

 private:
  bool bound_ = false;
  int rows_ = 0;
};

class BoardShop : public ItemShopBoard {
 public:
  // Resumes the board-game round when one is in play, then closes.
  void closeClick() override;

 protected:
  ShopItemRow* showRow(engine::Transform* parent) override;
};

class BoardMoneyShop : public ItemShopBoard {
 protected:
  ShopItemRow* showRow(engine::Transform* parent) override;
};

// The lobby button of the in-round shop.
class BtnShop : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  void closeClick();

 protected:
  void start() override;
};
