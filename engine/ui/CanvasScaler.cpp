/*
 * Computes the canvas scale from the screen size, and has the canvas lay itself out again when a
 * setting changes.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::scaleFor(Vector2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_;
  if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  float sx = screen.x / referenceResolution_.x;
  float sy = screen.y / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: {
      float m = std::clamp(match_, 0.f, 1.f);
      // Blends in log space so that opposite ratios cancel: sx 2, sy 0.5 and match 0.5 give 2^0 =
      // 1, where a plain average gives 1.25.
      return std::pow(2.f, std::log2(sx) + (std::log2(sy) - std::log2(sx)) * m);
    }
  }
  return 1.f;
}

void CanvasScaler::apply() {
  if (auto* c = object().getComponent<Canvas>()) {
    c->setReferencePixelsPerUnit(referencePixelsPerUnit_);
    c->refresh();
  }
}

}  // namespace engine
