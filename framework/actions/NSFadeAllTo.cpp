/*
 * Collects the canvas renderers under the target at each start and gives them one shared, linearly
 * interpolated alpha at each step.
 */
#include "framework/actions/NSFadeAllTo.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/SceneObject.h"

NSFadeAllTo::NSFadeAllTo(float toOpacity, float duration) : toOpacity_(toOpacity) { duration_ = duration; }

void NSFadeAllTo::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSFadeAllTo::startWithTarget target is null");
  renderers_ = NSActionWidgets::canvasRenderersInChildren(trans->object());
  // A restart that finds no live first renderer is accepted if an earlier start succeeded, and it
  // keeps the earlier fromOpacity_.
  if (!renderers_.empty() && renderers_.front()) {
    fromOpacity_ = renderers_.front()->alpha();
    found_ = true;
  } else if (!found_) {
    throw std::runtime_error(
        fmt::format("NSFadeAllTo({})::startWithTarget can not found CanvasRenderer!!", trans->object().name()));
  }
  NSActionInterval::startWithTarget(trans);
}

void NSFadeAllTo::step(float t) {
  if (!found_) return;
  float alpha = fromOpacity_ + (toOpacity_ - fromOpacity_) * t;
  for (auto& r : renderers_)
    if (auto* cr = r.get()) cr->setAlpha(alpha);
}
