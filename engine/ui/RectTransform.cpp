/*
 * Keeps a UI rectangle and the underlying transform in agreement in both directions. Setters
 * change the anchors, offsets or pivot, and place() writes the resulting local position; when the
 * local position is changed from elsewhere, changed() works the anchored position back out. The
 * placing_ flag separates the two. Size is derived on demand from the parent's rectangle, so a
 * size change is passed down to the children, which depend on it.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* RectTransform::of(SceneObject& object) { return of(&object.transform()); }
RectTransform* RectTransform::of(Transform* t) {
  return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
}

void RectTransform::setAnchorMin(Vector2 a) {
  anchorMin_ = a;
  placeAll();
}

void RectTransform::setAnchorMax(Vector2 a) {
  anchorMax_ = a;
  placeAll();
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  placeAll();
}

void RectTransform::setAnchoredPosition(Vector2 p) {
  anchoredPosition_ = p;
  // The size does not depend on the anchored position, so the children need no new placing.
  place();
}

void RectTransform::setSizeDelta(Vector2 s) {
  sizeDelta_ = s;
  placeAll();
}

void RectTransform::setPivot(Vector2 p) {
  // A new pivot leaves the size as it was, so sizeMayHaveChanged() would not report it; the layout
  // is told here.
  if (pivot_ != p) layoutChanged();
  ChangeMark::assign(pivot_, p);
  placeAll();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves the upper-right one still. With size 100, pivot 0.5 and
// position 0, going from -50 to -30 gives size 80 and position 10, and the upper corner stays at
// 50.
void RectTransform::setOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Vector2::scale(d, Vector2::one() - pivot_);
  placeAll();
}

void RectTransform::setOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Vector2::scale(d, pivot_);
  placeAll();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
  // Takes off what the anchors already span: in a parent 400 wide with anchors 0.25 and 0.75, a
  // size of 300 needs a delta of 100.
  Vector2 p = parentRect().size();
  if (axis == Axis::Horizontal)
    sizeDelta_.x = size - p.x * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - p.y * (anchorMax_.y - anchorMin_.y);
  placeAll();
}

void RectTransform::stretchToParent() {
  anchorMin_ = {0.f, 0.f};
  anchorMax_ = {1.f, 1.f};
  sizeDelta_ = {0.f, 0.f};
  anchoredPosition_ = {0.f, 0.f};
  placeAll();
}

Rect RectTransform::parentRect() const {
  if (auto* p = of(parent())) return p->rect();
  // Under a parent without a rectangle the anchors span nothing, and the size is the size delta
  // alone.
  return {};
}

Vector2 RectTransform::anchorReference() const {
  Rect pr = parentRect();
  Vector2 a0 = pr.min() + Vector2::scale(anchorMin_, pr.size());
  Vector2 a1 = pr.min() + Vector2::scale(anchorMax_, pr.size());
  return a0 + Vector2::scale(a1 - a0, pivot_);
}

Rect RectTransform::rect() const {
  Vector2 s = Vector2::scale(anchorMax_ - anchorMin_, parentRect().size()) + sizeDelta_;
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::array<Vector3, 4> RectTransform::localCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0.f}, Vector3{r.xMin(), r.yMax(), 0.f}, Vector3{r.xMax(), r.yMax(), 0.f},
          Vector3{r.xMax(), r.yMin(), 0.f}};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  auto c = localCorners();
  for (auto& v : c) v = transformPoint(v);
  return c;
}

void RectTransform::place() {
  Vector3 lp = localPosition();
  Vector2 target = anchorReference() + anchoredPosition_;
  if (lp.x == target.x && lp.y == target.y) return;
  // Keeps changed() from recomputing anchoredPosition_ out of the position being written.
  placing_ = true;
  setLocalPosition({target.x, target.y, lp.z});
  placing_ = false;
}

void RectTransform::sizeMayHaveChanged() {
  Vector2 s = size();
  // Ends the walk down the tree. A child of fixed size is still moved by its placeAll(), but its
  // own children are not visited.
  if (s == lastSize_) return;
  lastSize_ = s;
  ChangeMark::bump();
  layoutChanged();
  for (Transform* c : children())
    if (auto* rt = of(c)) rt->placeAll();
}

void RectTransform::changed() {
  // Position, rotation and scale leave the size alone: only the anchored position follows.
  if (placing_) return;
  Vector3 lp = localPosition();
  anchoredPosition_ = Vector2{lp.x, lp.y} - anchorReference();
}

// The local position is kept under the new parent and the anchored position follows from it. The
// size is checked afterwards, as stretched anchors now measure another rectangle.
void RectTransform::parentChanged() {
  layoutChanged();
  changed();
  sizeMayHaveChanged();
}

Canvas* RectTransform::canvas() const { return object().getComponentInParent<Canvas>(); }

bool RectTransform::screenPointToWorld(Vector2 screen, Vector3& world) const {
  Vector3 origin, dir;
  if (Canvas* c = canvas()) {
    c->screenRay(screen, origin, dir);
  } else {
    origin = {screen.x, screen.y, 0.f};
    dir = Vector3::forward();
  }
  Vector3 n = forward();
  // Near zero the ray runs along the rectangle's plane, and the division below would blow up.
  float denom = Vector3::dot(dir, n);
  if (std::fabs(denom) < 1e-6f) return false;
  float t = Vector3::dot(position() - origin, n) / denom;
  world = origin + dir * t;
  return true;
}

bool RectTransform::screenPointToLocal(Vector2 screen, Vector2& local) const {
  Vector3 w;
  if (!screenPointToWorld(screen, w)) return false;
  Vector3 l = inverseTransformPoint(w);
  local = {l.x, l.y};
  return true;
}

bool RectTransform::containsScreenPoint(Vector2 screen) const {
  Vector2 l;
  if (!screenPointToLocal(screen, l)) return false;
  // Tested in local space, so a rotated or scaled element is hit by its true shape, edges
  // included.
  Rect r = rect();
  return l.x >= r.xMin() && l.x <= r.xMax() && l.y >= r.yMin() && l.y <= r.yMax();
}

Vector2 RectTransform::worldToScreenPoint(Vector3 world) const {
  if (Canvas* c = canvas()) return c->worldToScreen(world);
  return {world.x, world.y};
}

}  // namespace engine
