/*
 * Scrolls a content rectangle behind a viewport by dragging, wheel, scrollbars or code. Bounds are
 * compared in the viewport's local space, and calculateOffset() tells how far a proposed move
 * would leave a gap, which the movement types then remove, soften or ignore. Moves made here pass
 * through contentMoved(), which records the bounds, updates the bars and notifies. lateUpdate()
 * handles coasting and spring-back, measures the drag speed and catches moves made by other code.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {
// Softens an overshoot so that it nears the view size but never reaches it: 100 past the edge of a
// view 100 long shows as about 35. The sign is kept.
float rubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0.f;
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}
float& axisOf(Vector2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

void ScrollRect::awake() { object().useTransform<RectTransform>(); }

RectTransform* ScrollRect::content() const { return content_ ? RectTransform::of(*content_) : nullptr; }
void ScrollRect::setContent(RectTransform* c) {
  content_ = c ? &c->object() : nullptr;
  // Taken as the new baseline, so that lateUpdate() does not report the swap as a move.
  lastContent_ = contentBounds();
  updateScrollbars();
}

RectTransform* ScrollRect::viewport() const {
  if (viewport_)
    if (auto* v = RectTransform::of(*viewport_)) return v;
  return RectTransform::of(object());
}
void ScrollRect::setViewport(RectTransform* v) { viewport_ = v ? &v->object() : nullptr; }

void ScrollRect::setHorizontalScrollbar(Scrollbar* s) {
  // The old bar must let go first, or it would go on scrolling this content.
  if (auto* old = hbar_.get()) old->onValueChanged.removeListener(hbarListener_);
  hbar_ = s;
  if (s)
    hbarListener_ = s->onValueChanged.addListener([this](float v) {
      // Ignores values the bar raises while updateScrollbars() is writing to it, which would
      // otherwise feed back into the position.
      if (!updatingBars_) setNormalized(0, v);
    });
  updateScrollbars();
}

void ScrollRect::setVerticalScrollbar(Scrollbar* s) {
  if (auto* old = vbar_.get()) old->onValueChanged.removeListener(vbarListener_);
  vbar_ = s;
  if (s)
    vbarListener_ = s->onValueChanged.addListener([this](float v) {
      if (!updatingBars_) setNormalized(1, v);
    });
  updateScrollbars();
}

Rect ScrollRect::viewBounds() const {
  RectTransform* v = viewport();
  return v ? v->rect() : Rect{};
}

Rect ScrollRect::contentBounds() const {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return {};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // The corners go through world space into the viewport's, so scaled or rotated content still
  // compares with viewBounds().
  for (auto& w : c->worldCorners()) {
    Vector3 l = v->inverseTransformPoint(w);
    x0 = std::min(x0, l.x);
    y0 = std::min(y0, l.y);
    x1 = std::max(x1, l.x);
    y1 = std::max(y1, l.y);
  }
  Rect b{x0, y0, x1 - x0, y1 - y0};
  // Content smaller than the view is treated as the view's size around the content's pivot.
  Rect view = viewBounds();
  Vector2 pivot = c->pivot();
  if (b.width < view.width) {
    float excess = view.width - b.width;
    // Content 60 wide in a view of 100 grows by 40: to the right with pivot 0, to the left with
    // pivot 1, by 20 each way with 0.5. Nothing is then hidden, and small content rests at its
    // pivot's side.
    b.x -= excess * pivot.x;
    b.width = view.width;
  }
  if (b.height < view.height) {
    float excess = view.height - b.height;
    b.y -= excess * pivot.y;
    b.height = view.height;
  }
  return b;
}

// Returns the correction that, added to delta, leaves no gap between content and view. With a view
// of 0 to 100 and content of 0 to 300, a delta of 20 in x opens a gap on the left and gives -20.
// Axes that do not scroll give 0.
Vector2 ScrollRect::calculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movement_ == MovementType::Unrestricted) return offset;
  Rect view = viewBounds(), b = contentBounds();
  if (horizontal_) {
    float mn = b.xMin() + delta.x, mx = b.xMax() + delta.x;
    if (mn > view.xMin())
      offset.x = view.xMin() - mn;
    else if (mx < view.xMax())
      offset.x = view.xMax() - mx;
  }
  if (vertical_) {
    float mn = b.yMin() + delta.y, mx = b.yMax() + delta.y;
    if (mx < view.yMax())
      offset.y = view.yMax() - mx;
    else if (mn > view.yMin())
      offset.y = view.yMin() - mn;
  }
  return offset;
}

Vector2 ScrollRect::contentPosition() const {
  RectTransform* c = content();
  return c ? c->anchoredPosition() : Vector2{};
}

void ScrollRect::setContentPosition(Vector2 p) {
  RectTransform* c = content();
  if (!c) return;
  // An axis that does not scroll keeps its present position, whatever the caller asks for.
  if (!horizontal_) p.x = c->anchoredPosition().x;
  if (!vertical_) p.y = c->anchoredPosition().y;
  if (p == c->anchoredPosition()) return;
  c->setAnchoredPosition(p);
  contentMoved();
}

void ScrollRect::contentMoved() {
  // Recorded before listeners run, so the comparison in lateUpdate() does not report the same move
  // again.
  lastContent_ = contentBounds();
  updateScrollbars();
  onValueChanged.invoke(normalizedPosition());
}

float ScrollRect::horizontalNormalizedPosition() const {
  Rect view = viewBounds(), b = contentBounds();
  float hidden = b.width - view.width;
  if (hidden <= 0) return view.xMin() > b.xMin() ? 1.f : 0.f;
  // The share of the hidden length lying left of the view: with a view of 0 to 100 and content of
  // -50 to 250, 50 / 200 = 0.25.
  return (view.xMin() - b.xMin()) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
  Rect view = viewBounds(), b = contentBounds();
  float hidden = b.height - view.height;
  if (hidden <= 0) return view.yMin() > b.yMin() ? 1.f : 0.f;
  // Measured from the bottom, so 0 shows the lower end of the content and 1 the top.
  return (view.yMin() - b.yMin()) / hidden;
}

void ScrollRect::setNormalizedPosition(Vector2 n) {
  setNormalized(0, n.x);
  setNormalized(1, n.y);
}

void ScrollRect::setNormalized(int axis, float value) {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return;
  Rect view = viewBounds(), b = contentBounds();
  float viewMin = axis == 0 ? view.xMin() : view.yMin();
  float hidden = axis == 0 ? b.width - view.width : b.height - view.height;
  float contentMin = axis == 0 ? b.xMin() : b.yMin();
  // The inverse of the normalized getters: with 200 hidden and the view starting at 0, a value of
  // 0.5 puts the content's low edge at -100.
  float target = viewMin - value * hidden;
  float d = target - contentMin;
  if (std::fabs(d) < 0.001f) return;
  // The move in viewport space, expressed in the content's parent space.
  Vector3 w0 = v->transformPoint({0, 0, 0});
  // Two points are converted and subtracted so that translation cancels out and only rotation and
  // scale affect the move.
  Vector3 w1 = v->transformPoint(axis == 0 ? Vector3{d, 0, 0} : Vector3{0, d, 0});
  Transform* parent = c->parent();
  Vector3 l0 = parent ? parent->inverseTransformPoint(w0) : w0;
  Vector3 l1 = parent ? parent->inverseTransformPoint(w1) : w1;
  Vector2 p = c->anchoredPosition() + Vector2{l1.x - l0.x, l1.y - l0.y};
  c->setAnchoredPosition(p);
  contentMoved();
}

void ScrollRect::updateScrollbars() {
  updatingBars_ = true;
  Rect view = viewBounds(), b = contentBounds();
  if (auto* h = hbar_.get()) {
    // The handle shows the visible share, 100 / 400 = 0.25, and shrinks during an overshoot: 20
    // past the edge makes it 80 / 400 = 0.2.
    h->setSize(b.width > 0 ? std::clamp((view.width - std::fabs(calculateOffset({}).x)) / b.width, 0.f, 1.f) : 1.f);
    h->setValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (auto* vb = vbar_.get()) {
    vb->setSize(b.height > 0 ? std::clamp((view.height - std::fabs(calculateOffset({}).y)) / b.height, 0.f, 1.f) : 1.f);
    vb->setValueWithoutNotify(verticalNormalizedPosition());
  }
  updatingBars_ = false;
}

// A press stops coasting at once, even if no drag follows.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(PointerEventData& e) {
  RectTransform* v = viewport();
  if (!v || !content()) return;
  // From where the press began, so the content stays under the finger over the drag threshold.
  if (!v->screenPointToLocal(e.pressPosition, pointerStart_)) return;
  contentStart_ = contentPosition();
  dragging_ = true;
}

void ScrollRect::onDrag(PointerEventData& e) {
  if (!dragging_) return;
  RectTransform* v = viewport();
  Vector2 local;
  if (!v || !v->screenPointToLocal(e.position, local)) return;
  // Worked out from the start of the drag, not from the last event, so edge corrections do not
  // pile up.
  Vector2 pos = contentStart_ + (local - pointerStart_);
  Vector2 offset = calculateOffset(pos - contentPosition());
  // Puts the content exactly at the edge; elastic movement then gives back a softened part of the
  // overshoot. Pulled 100 too far in a view of 100, it ends about 35 past the edge.
  pos += offset;
  if (movement_ == MovementType::Elastic) {
    Rect view = viewBounds();
    if (offset.x != 0) pos.x -= rubberDelta(offset.x, view.width);
    if (offset.y != 0) pos.y -= rubberDelta(offset.y, view.height);
  }
  setContentPosition(pos);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::onScroll(PointerEventData& e) {
  Vector2 delta = e.scrollDelta;
  delta.y = -delta.y;  // wheel up shows what lies above
  if (vertical_ && !horizontal_) {
    // With one scrolling axis, the stronger wheel direction drives it, so a sideways wheel can
    // still scroll a vertical list.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 pos = contentPosition() + delta * sensitivity_;
  // Only clamped movement is held here; an elastic overshoot is left for lateUpdate() to pull
  // back.
  if (movement_ == MovementType::Clamped) pos += calculateOffset(pos - contentPosition());
  setContentPosition(pos);
}

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::lateUpdate() {
  if (!content()) return;
  float dt = Engine::current().unscaledDeltaTime();
  // With no proposed move, this is how far the content is out of place already.
  Vector2 offset = calculateOffset({});
  if (!dragging_ && dt > 0 && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 pos = contentPosition();
    for (int a = 0; a < 2; ++a) {
      if (movement_ == MovementType::Elastic && axisOf(offset, a) != 0) {
        // Springs back over about `elasticity` seconds.
        float k = std::min(1.f, dt / std::max(0.001f, elasticity_) * 0.5f);
        // With dt 0.02 and elasticity 0.1, k is 0.1, so a tenth of the remaining overshoot goes in
        // this frame.
        axisOf(pos, a) += axisOf(offset, a) * k;
        // Closes the last half unit in one step; shrinking by a fraction alone would only creep
        // towards the edge.
        if (std::fabs(axisOf(offset, a)) * (1 - k) < 0.5f) axisOf(pos, a) += axisOf(offset, a) * (1 - k);
        axisOf(velocity_, a) = 0;
      } else if (inertia_) {
        // The power of dt makes the slowing independent of the frame rate: a rate of 0.25 halves
        // the speed in half a second. Below 1 it is set to 0 so that coasting ends.
        axisOf(velocity_, a) *= std::pow(deceleration_, dt);
        if (std::fabs(axisOf(velocity_, a)) < 1) axisOf(velocity_, a) = 0;
        axisOf(pos, a) += axisOf(velocity_, a) * dt;
      } else {
        axisOf(velocity_, a) = 0;
      }
    }
    if (movement_ == MovementType::Clamped) pos += calculateOffset(pos - contentPosition());
    setContentPosition(pos);
  }
  if (dragging_ && inertia_ && dt > 0) {
    // Speed since the last frame, blended in with weight dt * 10 (0.2 at dt 0.02) so that one
    // jerky frame does not decide the throw.
    Vector2 v = (contentPosition() - prevPosition_) / dt;
    velocity_ = velocity_ + (v - velocity_) * std::min(1.f, dt * 10);
  }
  // Stored after the speed is measured, which needs the previous frame's value.
  prevPosition_ = contentPosition();
  // The content may have been resized or moved by other code.
  Rect now = contentBounds();
  if (!(now == lastContent_)) contentMoved();
}

}  // namespace engine
