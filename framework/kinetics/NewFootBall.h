#pragma once
// Test component: a button "Test Target" that kicks a ball at a target object
// to land there in 3 s. Kept out of the shipped scenes. The button is a widget
// placed by buttonRect (screen pixels from the top-left corner).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "framework/kinetics/NSKinetic.h"

class NewFootBall : public engine::Component {
 public:
  static constexpr const char* buttonText = "Test Target";
  static engine::Rect buttonRect() { return {200.f, 50.f, 300.f, 50.f}; }

  engine::Handle<NSKinetic> newFootball;
  engine::Handle<engine::SceneObject> cube;
  float power = 0.4f;

  void press();
  // The button's overlay object, made when the component starts.
  engine::SceneObject* buttonObject() const { return button_.get(); }

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  engine::Handle<engine::SceneObject> button_;
};
