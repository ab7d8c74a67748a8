#pragma once
// A cell of the in-round item bar: one consumable of the diamond shop with
// the player's owned count. Its tap arms a special-cap item, opens the colour
// board of a colour item, or adds steps through the server; with none owned it
// opens the item shop on the round paused. Every frame the cell checks its armed
// mark and its count, and writes the count (and its faded look) only when it changed.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
class BoardMaskUseItem;
class ConsumeItem;

class BoardConsumeItem : public engine::Component {
 public:
  engine::Handle<engine::Image> backgroundImg_, itemImg_, selectImg_, lockImg_;
  engine::Handle<engine::Text> countTxt_;
  engine::Handle<engine::Button> useItemButton_;
  std::shared_ptr<ConsumeItem> consumeItem_;
  bool isLock = false;
  bool useItemDoing = false;
  bool isNumberLessZero = false;

  void LoadData(std::shared_ptr<ConsumeItem> item);
  void refreshItemColor();
  void useItemClick();
  // The steps item through the server: the steps come only when the server agrees.
  engine::Task useItemToServer();
  void bindButtons();

  // The armed mark's pulse (for ever) and its end.
  static void startPulse(engine::Image* mark);
  static void stopPulse(engine::Image* mark);
  // The busy mask of an item request, opened on the board's canvas, and its end.
  static engine::Handle<BoardMaskUseItem> openBusyMask();
  static void closeBusyMask(engine::Handle<BoardMaskUseItem>& mask);

 protected:
  void start() override;
  void update() override;

 private:
  // Writes the owned count on the cell.
  void showCount();

  engine::Handle<BoardMaskUseItem> mask_;
  bool bound_ = false;
  int shownCount_ = 0;
};
