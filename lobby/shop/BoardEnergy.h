#pragma once
// The energy board: the player's energy against the maximum, kept current
// every frame, and one row per energy bottle with the number owned. A row
// drinks an owned bottle through the server, or opens the bottle shop when
// none is owned; a second button leads to the free-energy board.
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
class ConsumeItem;

class BoardEnergy : public ShopListBoard {
 public:
  static constexpr const char* FullText = "体力已经满";

  engine::Handle<engine::Text> energyTxt_, timeTxt_;
  int oldEnergy = 0;
  int timecount_ = 0;

  void adClick() override;

 protected:
  void start() override;
  void update() override;

 private:
  void showEnergy();
};

class BoardEnergyItem : public ShopRow {
 public:
  engine::Handle<engine::Text> countTxt_;
  engine::Handle<engine::Button> useItemButton_;
  std::shared_ptr<ConsumeItem> consumeItem_;

  void LoadData(std::shared_ptr<ConsumeItem> consumeItem);
  void useItemClick();
  void refreshItemColor();
  engine::Task useItemToServer();

 protected:
  void bindRow() override;
  void update() override;
};
