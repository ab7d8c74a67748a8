/*
 * Adds up one rate per frame and counts the frames until updateInterval has run out, then writes
 * the mean to the label found in start and begins a new interval.
 */
#include "framework/ui/NSUIFPS.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(NSUIFPS);

void NSUIFPS::start() {
  label_ = object().getComponent<engine::Text>();
  timeleft = updateInterval;
  transform().setAsLastSibling();
}

void NSUIFPS::update() {
  float dt = engine::Time::deltaTime();
  if (dt <= 0.f) return;
  timeleft -= dt;
  // The time scale cancels the scaling in dt: a dt of 0.04 at scale 2 counts as 50, like 0.02 at
  // scale 1.
  accum += engine::Time::timeScale() / dt;
  ++frames;
  if (timeleft > 0.f) return;
  float fps = accum / static_cast<float>(frames);
  if (label_) {
    label_->setText(fmt::format("{0} FPS", static_cast<int>(fps)));
    label_->setColor(fps < 10.f ? engine::Color::red() : fps < 30.f ? engine::Color::yellow() : engine::Color::white());
  }
  accum = 0.f;
  frames = 0;
  timeleft = updateInterval;
}
