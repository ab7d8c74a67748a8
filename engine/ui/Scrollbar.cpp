/*
 * Places a handle by its anchors from a value and a size, and turns pointer positions back into
 * values. Each value change goes through set, which clamps, snaps, moves the handle and then tells
 * the listeners. A press on the handle records where it was grabbed, and later drags subtract that
 * offset in pointerValue.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Scrollbar::handleRect() const { return handle_ ? RectTransform::of(*handle_) : nullptr; }

void Scrollbar::setHandleRect(RectTransform* r) {
  handle_ = r ? &r->object() : nullptr;
  updateVisuals();
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { set(v, false); }

void Scrollbar::setSize(float s) {
  size_ = std::clamp(s, 0.f, 1.f);
  updateVisuals();
}

void Scrollbar::setNumberOfSteps(int n) {
  steps_ = std::max(0, n);
  set(value_, true);
}

void Scrollbar::setDirection(Direction d) {
  direction_ = d;
  updateVisuals();
}

void Scrollbar::set(float v, bool notify) {
  v = std::clamp(v, 0.f, 1.f);
  // Steps include both ends, so n steps leave n - 1 gaps: with 5 steps, 0.6 becomes round(2.4) / 4
  // = 0.5.
  if (steps_ > 1) v = std::round(v * (steps_ - 1)) / (steps_ - 1);
  bool changed = v != value_;
  value_ = v;
  updateVisuals();
  if (changed && notify) onValueChanged.invoke(v);
}

void Scrollbar::updateVisuals() {
  RectTransform* h = handleRect();
  if (!h) return;
  float v = reversed() ? 1 - value_ : value_;
  // The value runs over the length the handle leaves free: value 0.5 and size 0.2 give anchors 0.4
  // to 0.6.
  float start = v * (1 - size_);
  Vector2 a0{0, 0}, a1{1, 1};
  if (horizontal()) {
    a0.x = start;
    a1.x = start + size_;
  } else {
    a0.y = start;
    a1.y = start + size_;
  }
  h->setAnchors(a0, a1);
}

bool Scrollbar::pointerValue(const PointerEventData& e, float& out) const {
  RectTransform* h = handleRect();
  RectTransform* area = h ? RectTransform::of(h->parent()) : RectTransform::of(object());
  if (!area) return false;
  Vector2 local;
  if (!area->screenPointToLocal(e.position, local)) return false;
  Rect r = area->rect();
  float len = horizontal() ? r.width : r.height;
  float free = len * (1 - size_);
  // A handle as long as the bar has nowhere to go, and p / free would divide by zero.
  if (free <= 0) return false;
  // The value follows the handle's start, so half its length comes off: length 100, size 0.2 and a
  // press at 50 give 40 / 80 = 0.5.
  float p = (horizontal() ? local.x - r.xMin() : local.y - r.yMin()) - grabOffset_ - len * size_ * 0.5f;
  float t = std::clamp(p / free, 0.f, 1.f);
  out = reversed() ? 1 - t : t;
  return true;
}

void Scrollbar::onPointerDown(PointerEventData& e) {
  Selectable::onPointerDown(e);
  if (!isInteractable()) return;
  // Cleared first so that a press on the bar is not shifted by an earlier grab.
  grabOffset_ = 0.f;
  // Pressing the handle keeps where it was grabbed; pressing the bar jumps there.
  if (RectTransform* h = handleRect()) {
    Vector2 local;
    if (h->containsScreenPoint(e.position) && h->screenPointToLocal(e.position, local)) {
      Rect hr = h->rect();
      grabOffset_ = horizontal() ? local.x - hr.center().x : local.y - hr.center().y;
      return;
    }
  }
  float v;
  if (pointerValue(e, v)) setValue(v);
}

void Scrollbar::onBeginDrag(PointerEventData&) {}

void Scrollbar::onDrag(PointerEventData& e) {
  if (!isInteractable()) return;
  float v;
  if (pointerValue(e, v)) setValue(v);
}

}  // namespace engine
