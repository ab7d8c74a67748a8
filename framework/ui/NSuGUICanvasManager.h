#pragma once
// Sets the canvas scaler of its object: scale with the screen size against a
// 960 x 640 reference, expanding so the whole reference area stays visible.
#include "engine/core/Component.h"

class NSuGUICanvasManager : public engine::Component {
 public:
  static constexpr float width = 960.f;
  static constexpr float height = 640.f;

 protected:
  void start() override;
};
