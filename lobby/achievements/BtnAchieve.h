#pragma once
// The lobby's achievement buttons: BtnAchieve opens the achievement board and
// carries a red dot while a reached achievement's reward waits on the server
// (GameManager::redPointAchieve); BtnAchievementsButton leads to the platform
// game service's own achievement view.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class BtnAchieve : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Image> redPoint_;

  void closeClick();

 protected:
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
};

class BtnAchievementsButton : public engine::Component {
 public:
  engine::Handle<engine::Button> button;

  void closeClick();

 protected:
  void start() override;
};
