#pragma once
// The colour board of a colour item (the plain cap, paint, bomb, opener): one
// row per colour of the item that the round can use. A row's tap arms the item
// with that colour; the board slides in when it opens and closes with the
// target layer.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine
class ConsumeItem;
class ConsumeItemColor;

class BoardColorSelect : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::SceneObject> context_, board_;
  std::shared_ptr<ConsumeItem> consumeItem_;

  void LoadData(std::shared_ptr<ConsumeItem> item);
  void closeClick();
  void closeBoard();
  void showBalckButton();
  void closeBalckButton();
  void bindButtons();
  // The rows made by LoadData, in table order.
  int rowCount() const { return rows_; }

 protected:
  void start() override;

 private:
  bool bound_ = false;
  int rows_ = 0;
};

class BoardColorSelectItem : public engine::Component {
 public:
  engine::Handle<engine::Image> backgroundImg_, itemImg_, selectImg_;
  engine::Handle<engine::Text> countTxt_;
  engine::Handle<engine::Button> useItemButton_;
  std::shared_ptr<ConsumeItem> consumeItem_;
  std::shared_ptr<ConsumeItemColor> consumeItemColor_;
  engine::Handle<BoardColorSelect> parent_;

  void LoadData(std::shared_ptr<ConsumeItem> item, std::shared_ptr<ConsumeItemColor> row, BoardColorSelect* parent);
  void useItemClick();
  void bindButtons();

 protected:
  void start() override;
  void update() override;

 private:
  bool bound_ = false;
};
