#pragma once
// The recharge board: one row per diamond pack of the Recharge table while
// recharge is open (only the free-diamond entry while it is closed, or while no
// open states were downloaded). A row tap starts a purchase under the wait mask;
// when the transaction is settled as paid the row flies the diamonds gained to the
// diamond counter. Opening the board also sends the receipts still listed again.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "lobby/shop/ShopListBoard.h"
#include "lobby/shop/ShopRow.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class BoardPaymentMask;
class Recharge;

class BoardRecharge : public ShopListBoard {
 public:
  engine::Handle<engine::Button> adButton2_;
  // Where the diamond counter lies that the flights aim at (its object).
  engine::Handle<engine::SceneObject> diamondTrans_;

  // Open only with downloaded open states that mark recharge Open.
  static bool isRechargeOpen();

  void adClick() override;

 protected:
  void start() override;
  void bindMore() override;
};

class BoardRechargeItem : public ShopRow {
 public:
  engine::Handle<engine::Image> selectImg_;
  engine::Handle<engine::Text> numberTxt_, priceTxt_, memoTxt_;
  engine::Handle<engine::Button> buyItemButton_;
  // Where the diamond counter lies that the flights aim at (its object).
  engine::Handle<engine::SceneObject> diamondTrans_;
  std::shared_ptr<Recharge> recharge_;
  int oldDiamond = 0;
  engine::Handle<BoardPaymentMask> boardPaymentMask;

  void LoadData(std::shared_ptr<Recharge> recharge, engine::Transform* diamondTrans);
  void buyItemClick();
  void OnPaySuccess();

 protected:
  void bindRow() override;
};
