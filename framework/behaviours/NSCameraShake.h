#pragma once
// Shakes a transform around its resting place for `shake` seconds (3 unless
// set), less and less as decreaseFactor eats the time, then rests.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"

class NSCameraShake : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> camTransform;
  float shake = 3.f;
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.f;
  engine::Vector3 originalPos{};

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;
};
