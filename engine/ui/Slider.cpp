/*
 * Maps a value between two ends to a place along the widget and back. Presses and drags become a
 * fraction in updateDrag, pass through setNormalizedValue and setValue to set, and come out again
 * as anchors in updateVisuals. The fill and the handle are both optional.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Slider::fillRect() const { return fill_ ? RectTransform::of(*fill_) : nullptr; }
RectTransform* Slider::handleRect() const { return handle_ ? RectTransform::of(*handle_) : nullptr; }

void Slider::setFillRect(RectTransform* r) {
  fill_ = r ? &r->object() : nullptr;
  updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
  handle_ = r ? &r->object() : nullptr;
  updateVisuals();
}

void Slider::setRange(float min, float max) {
  // The current value is then set again, so it is clamped to the new ends; listeners hear of it
  // only if that changes it.
  min_ = min;
  max_ = max;
  set(value_, true);
}

void Slider::setWholeNumbers(bool w) {
  wholeNumbers_ = w;
  set(value_, true);
}

void Slider::setDirection(Direction d) {
  direction_ = d;
  updateVisuals();
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
  // Equal ends would divide by zero below.
  if (max_ == min_) return 0.f;
  // This also works with the ends swapped: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) { setValue(min_ + (max_ - min_) * n); }

void Slider::set(float v, bool notify) {
  // min_ may be the larger end, and std::clamp needs its bounds in order.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  updateVisuals();
  if (changed && notify) onValueChanged.invoke(v);
}

void Slider::updateVisuals() {
  float n = normalizedValue();
  bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  if (auto* f = fillRect()) {
    // The fill grows from the start of the direction: at 0.25 it spans 0 to 0.25, or 0.75 to 1
    // when reversed.
    Vector2 a0{0, 0}, a1{1, 1};
    if (horizontal)
      (reversed ? a0.x : a1.x) = reversed ? 1 - n : n;
    else
      (reversed ? a0.y : a1.y) = reversed ? 1 - n : n;
    f->setAnchors(a0, a1);
  }
  if (auto* h = handleRect()) {
    float at = reversed ? 1 - n : n;
    if (horizontal)
      h->setAnchors({at, 0}, {at, 1});
    else
      h->setAnchors({0, at}, {1, at});
  }
}

void Slider::updateDrag(const PointerEventData& e) {
  // The area the value runs across: the parent of the fill (or handle), else the slider itself.
  RectTransform* area = nullptr;
  if (auto* f = fillRect()) area = RectTransform::of(f->parent());
  if (!area)
    if (auto* h = handleRect()) area = RectTransform::of(h->parent());
  if (!area) area = RectTransform::of(object());
  if (!area) return;
  Vector2 local;
  if (!area->screenPointToLocal(e.position, local)) return;
  Rect r = area->rect();
  bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  float len = horizontal ? r.width : r.height;
  if (len <= 0) return;
  // Across a width of 200, a press 50 from the left gives 0.25, or 0.75 when reversed; with a
  // range of 0 to 10 the latter sets 7.5.
  float t = std::clamp(((horizontal ? local.x - r.xMin() : local.y - r.yMin())) / len, 0.f, 1.f);
  setNormalizedValue(reversed ? 1 - t : t);
}

void Slider::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (!isInteractable()) return;
  updateDrag(e);
}

void Slider::onDrag(PointerEventData& e) {
  if (!isInteractable()) return;
  updateDrag(e);
}

}  // namespace engine
