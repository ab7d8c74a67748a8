#pragma once
// Fades the alpha of the target's own canvas renderer, or, on a target without
// one, of the materials of its renderers and those of its active descendants.
#include <memory>
#include <vector>

#include "framework/actions/NSAction.h"
#include "framework/actions/NSActionWidgets.h"

class NSFadeTo : public NSActionInterval {
 public:
  NSFadeTo(float toOpacity, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  float toOpacity_;
  float fromOpacity_ = 0.f;
  NSWidgetRef<NSCanvasRendererAccess> renderer_;
  std::vector<std::shared_ptr<NSMaterialAccess>> materials_;
  // Kept across restarts: a restart without a canvas renderer reuses the first start's materials.
  bool found_ = false;
};
