#pragma once
// Test component: a button "Test what" that logs whether a goalkeeper stands
// inside the angle a shooter sees of the goal mouth. Kept out of the shipped
// scenes. The button is a widget placed by buttonRect (screen pixels from the top-left).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"

class AngleTest : public engine::Component {
 public:
  static constexpr const char* buttonText = "Test what";
  static engine::Rect buttonRect() { return {200.f, 50.f, 500.f, 50.f}; }

  engine::Handle<engine::SceneObject> GK, ShootBaller;

  // True when the goalkeeper is inside the shooter's angle (also logged).
  bool press();
  // The button's overlay object, made when the component starts.
  engine::SceneObject* buttonObject() const { return button_.get(); }

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Handle<engine::SceneObject> button_;
};
