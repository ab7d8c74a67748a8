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

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class BoardMaskUseItem;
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

class BoardEnergyItem : public engine::Component {
 public:
  engine::Handle<engine::Image> backgroundImg_, itemImg_;
  engine::Handle<engine::Text> countTxt_;
  engine::Handle<engine::Button> useItemButton_;
  std::shared_ptr<ConsumeItem> consumeItem_;
  bool useItemDoing = false;

  void LoadData(std::shared_ptr<ConsumeItem> consumeItem);
  void useItemClick();
  void refreshItemColor();
  engine::Task useItemToServer();
  void bindButtons();

 protected:
  void start() override { bindButtons(); }
  void update() override;

 private:
  engine::Handle<BoardMaskUseItem> mask_;
  bool bound_ = false;
};
