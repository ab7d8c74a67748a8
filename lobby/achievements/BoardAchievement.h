#pragma once
// The achievement board: hands the progress counted on the device to the
// server, loads the server's state of every achievement and lists the open
// ones in table order, one row a frame.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine
class BoardAchievementItem;

class BoardAchievement : public engine::Component {
 public:
  engine::Handle<engine::Button> closeButton_, blackButton_;
  engine::Handle<engine::SceneObject> context_;
  engine::Handle<engine::Button> adButton_;
  bool isExe = false;

  void closeClick();
  void adClick();
  engine::Task loadDatas();
  void bindButtons();

  int rowCount() const;
  BoardAchievementItem* row(int index) const;

 protected:
  void start() override;

 private:
  BoardAchievementItem* addRow();
  bool bound_ = false;
};
