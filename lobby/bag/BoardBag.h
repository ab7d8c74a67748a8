#pragma once
// The bag: every consumable the player owns as the server last reported it,
// in table order, with its picture and count. The lobby's bag button opens it;
// its use buttons only sound.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class ConsumeItem;
class PlayerData;

class BtnBag : public engine::Component {
 public:
  engine::Handle<engine::Button> button;

  void closeClick();

 protected:
  void start() override;
};

class BoardBag : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::SceneObject> context_;

  // Writes each row's owned count ("ItemType_" + id of the player's items; 0 without player data or
  // the key) and answers the rows owned, in table order.
  static std::vector<std::shared_ptr<ConsumeItem>> ownedRows(const std::vector<std::shared_ptr<ConsumeItem>>& rows,
                                                             const PlayerData* player);

  void closeClick();
  void bindButtons();

 protected:
  void start() override;

 private:
  bool bound_ = false;
};

class BoardBagItem : public engine::Component {
 public:
  engine::Handle<engine::Image> backgroundImg_, itemImg_, selectImg_;
  engine::Handle<engine::Text> countTxt_;
  engine::Handle<engine::Button> useItemButton_;
  std::shared_ptr<ConsumeItem> consumeItem_;

  static constexpr float Width = 130.f;

  void LoadData(std::shared_ptr<ConsumeItem> row);
  void useItemClick();
  void bindButtons();

 protected:
  void start() override { bindButtons(); }

 private:
  bool bound_ = false;
};
