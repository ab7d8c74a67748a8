#pragma once
// A tab bar: a click on a tab restyles it as selected (size, sprite, text
// colour, the selection effect moved under it, drawn above the content area)
// and the previously selected one as unselected. Which content goes with
// which tab is the board's own business.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "framework/ui/NSMaskBehaviour.h"

namespace engine {
class Button;
struct Sprite;
}  // namespace engine

class NSTabButton : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
};

class NSTabs : public NSMaskBehaviour {
 public:
  std::vector<engine::Handle<NSTabButton>> tabButtons_;
  engine::Handle<engine::SceneObject> listTrans_;
  engine::Color selectedColor = engine::Color::white();
  engine::Color unselectedColor{0.1882353f, 0.5411765f, 0.7921569f, 1.f};
  std::shared_ptr<engine::Sprite> selectedImg;
  std::shared_ptr<engine::Sprite> unselectedImg;
  engine::Vector2 selectedSize{148.f, 84.f};
  engine::Vector2 unselectedSize{134.f, 84.f};
  engine::Handle<NSTabButton> lastSelectedBtn_;
  engine::Handle<engine::SceneObject> fx_;

  virtual void OnTabClick(NSTabButton* tabBtn);

 protected:
  // Collects the tabs of the active descendants and binds their clicks.
  void awake() override;
};
