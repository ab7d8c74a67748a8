/*
 * Blends a colour from the one found at the start to toColor_. The start looks for an image first
 * and falls back to the canvas renderer, failing if neither exists; step writes to whichever is
 * held, in the same order.
 */
#include "framework/actions/NSTintTo.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"

NSTintTo::NSTintTo(engine::Color toColor, float duration) : toColor_(toColor) { duration_ = duration; }

void NSTintTo::startWithTarget(engine::Transform* trans) {
  if (!trans) throw std::invalid_argument("NSTintTo::startWithTarget target is null");
  engine::SceneObject& o = trans->object();
  auto image = NSActionWidgets::image(o);
  if (image) {
    image_ = image;
    fromColor_ = image->imageColor();
    found_ = true;
  } else if (!found_) {
    auto cr = NSActionWidgets::canvasRenderer(o);
    if (!cr) throw std::runtime_error("NSTintTo::startWithTarget can not found UIWidget or Renderer!!");
    renderer_ = cr;
    fromColor_ = cr->color();
    found_ = true;
  }
  NSActionInterval::startWithTarget(trans);
}

void NSTintTo::step(float t) {
  if (!found_) return;
  // Unclamped, so a t beyond 1 goes past the target colour instead of stopping at it.
  engine::Color c = engine::Color::lerpUnclamped(fromColor_, toColor_, t);
  if (auto* img = image_.get())
    img->setImageColor(c);
  else if (auto* cr = renderer_.get())
    cr->setColor(c);
}
