#pragma once
// Fades a list's scroll bar in (0.3 s) when the list moves and out (0.5 s)
// 1.5 s of game time after the last movement; hidden from the start.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Vector2.h"

namespace engine {
class ScrollRect;
class Scrollbar;
}  // namespace engine

class NSAutoHideScrollbar : public engine::Component {
 public:
  static constexpr float autoHideTime = 1.5f;

  engine::Handle<engine::ScrollRect> scrollRect_;
  engine::Handle<engine::Scrollbar> scrollbar_;
  float lastChangeTime_ = 0.f;
  bool isHide = false;

  void OnScrollChange(engine::Vector2 v);
  void HideScrollRect();
  void ShowScrollRect();

 protected:
  void start() override;
  void onEnable() override;
  void update() override;

 private:
  engine::Task startUp();
  bool started_ = false;
};

// A list's layout marker without behaviour of its own.
class NSAutoSetScrollLayoutSize : public engine::Component {};
