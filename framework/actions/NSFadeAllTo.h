#pragma once
// Fades every canvas renderer of the target and its active descendants to one
// alpha, starting from the first one's alpha.
#include <vector>

#include "framework/actions/NSAction.h"
#include "framework/actions/NSActionWidgets.h"

class NSFadeAllTo : public NSActionInterval {
 public:
  NSFadeAllTo(float toOpacity, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  float toOpacity_;
  float fromOpacity_ = 0.f;
  std::vector<NSWidgetRef<NSCanvasRendererAccess>> renderers_;
  bool found_ = false;
};
