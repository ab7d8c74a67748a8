/*
 * Interpolates alpha from the value read at start to toOpacity_, writing it to the canvas renderer
 * or else to the collected materials.
 */
#include "framework/actions/NSFadeTo.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"

NSFadeTo::NSFadeTo(float toOpacity, float duration) : toOpacity_(toOpacity) { duration_ = duration; }

void NSFadeTo::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSFadeTo::startWithTarget target is null");
  renderer_ = NSActionWidgets::canvasRenderer(trans->object());
  if (renderer_) {
    fromOpacity_ = renderer_->alpha();
    found_ = true;
  } else if (!found_) {
    std::vector<std::shared_ptr<NSMaterialAccess>> mats;
    for (auto& r : NSActionWidgets::renderersInChildren(trans->object()))
      if (r)
        for (auto& m : r->materials())
          if (m) mats.push_back(m);
    if (!mats.empty()) {
      materials_ = std::move(mats);
      // The first material sets the start for all: with alphas 0.2 and 1, both begin at 0.2.
      fromOpacity_ = materials_.front()->materialColor().a;
      found_ = true;
    }
  }
  if (!found_) throw std::runtime_error("NSFadeTo::startWithTarget can not found CanvasRenderer!!");
  NSActionInterval::startWithTarget(trans);
}

void NSFadeTo::step(float t) {
  if (!found_) return;
  float alpha = fromOpacity_ + (toOpacity_ - fromOpacity_) * t;
  // Checked at each step, since the renderer may be destroyed during the fade.
  if (auto* r = renderer_.get()) {
    r->setAlpha(alpha);
  } else {
    for (auto& m : materials_) {
      // Reads the colour back so that each material keeps its own red, green and blue.
      engine::Color c = m->materialColor();
      m->setMaterialColor(engine::Color{c.r, c.g, c.b, alpha});
    }
  }
}
