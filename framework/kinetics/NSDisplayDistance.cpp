/*
 * Polls the watched object each frame and rebuilds the text when its z has changed.
 */
#include "framework/kinetics/NSDisplayDistance.h"

#include <fmt/format.h>

#include "framework/kinetics/NSKinetic.h"
#include "framework/math/NSMath.h"

void NSDisplayDistance::update() {
  engine::SceneObject* watched = trans_.get();
  if (!watched) return;
  float z = watched->transform().position().z;
  // Movement along x or y alone does not refresh the text, and neither does a first position at
  // exactly z = 0, the initial lastZ_.
  if (z == lastZ_) return;
  lastZ_ = z;
  if (auto* k = watched->getComponent<NSKinetic>()) {
    showText(fmt::format("{:.2f}M@{}", k->curveMagnitudenVelocitySet,
                         NSMath::TimeSecondToMMSSNew(k->timeElapsedOnVelocitySet)));
  } else {
    showText(fmt::format("{:.2f}M", watched->transform().position().magnitude()));
  }
}

void NSDisplayDistance::showText(const std::string& text) {
  shown_ = text;
  if (engine::Text* widget = text_.get()) widget->setText(text);
}
