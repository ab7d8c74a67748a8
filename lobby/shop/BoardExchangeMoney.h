#pragma once
// The diamond-to-gold exchange: one row per exchange offer; a row asks for
// confirmation, sends the exchange behind the busy mask and flies the coins
// the server granted to the money counter.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "lobby/shop/ShopListBoard.h"
#include "lobby/shop/ShopRow.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class ExchangeMoney;

class BoardExchangeMoney : public ShopListBoard {
 public:
  void adClick() override;

 protected:
  void start() override;
};

class BoardExchangeMoneyItem : public ShopRow {
 public:
  engine::Handle<engine::Image> selectImg_;
  engine::Handle<engine::Text> numberTxt_, priceTxt_;
  engine::Handle<engine::Button> buyItemButton_;
  std::shared_ptr<ExchangeMoney> exchangeMoney_;

  void LoadData(std::shared_ptr<ExchangeMoney> exchangeMoney);
  void buyItemClick();
  void doConfirm();
  engine::Task buyMoneyToServer();

 protected:
  void bindRow() override;
};
