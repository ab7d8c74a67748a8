#pragma once
// Tints the colour (alpha included) of the target's UI image, or else of its
// canvas renderer, towards a colour.
#include "engine/core/Color.h"
#include "framework/actions/NSAction.h"
#include "framework/actions/NSActionWidgets.h"

class NSTintTo : public NSActionInterval {
 public:
  NSTintTo(engine::Color toColor, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  engine::Color toColor_;
  engine::Color fromColor_;
  NSWidgetRef<NSCanvasRendererAccess> renderer_;
  NSWidgetRef<NSImageAccess> image_;
  // Kept across restarts: a restart that finds nothing keeps the earlier start's colour and renderer.
  bool found_ = false;
};
