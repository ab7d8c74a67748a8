/*
 * Derives world placement on demand by walking up the parent links, so no world value is cached
 * that could go stale. Tree edits work on the child lists of the owning SceneObjects, or on the
 * engine's root list for objects without a parent. A destroyed child can still sit in a list, so
 * counts, indices and searches skip entries that are not alive. Moves and reorders are reported
 * through ChangeMark.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/ChangeMark.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform() : nullptr; }

int Transform::childCount() const {
  int n = 0;
  for (auto& c : owner_.children_) n += c->isAlive();
  return n;
}

// The index counts live children only; a negative or too large one gives null.
Transform* Transform::child(int index) const {
  int i = 0;
  for (auto& c : owner_.children_) {
    if (!c->isAlive()) continue;
    if (i++ == index) return &c->transform();
  }
  return nullptr;
}

std::vector<Transform*> Transform::children() const {
  std::vector<Transform*> out;
  out.reserve(owner_.children_.size());
  for (auto& c : owner_.children_)
    if (c->isAlive()) out.push_back(&c->transform());
  return out;
}

// Descends one level per name: "a/b" takes the first live child called a, then looks for b beneath
// it, without trying a second a if that fails. An empty path returns this transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (auto& c : at->owner_.children_)
      if (c->isAlive() && c->name() == part) {
        next = &c->transform();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return t;
}

// A transform counts as its own child, which is how setParent() also refuses to put an object
// under itself.
bool Transform::isChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

int Transform::siblingIndex() const {
  if (!owner_.parent_) return owner_.engine_.rootIndex(&owner_);
  int i = 0;
  for (auto& c : owner_.parent_->children_) {
    if (c.get() == &owner_) return i;
    // Dead siblings add nothing: in the list dead, A, B the index of B is 1.
    i += c->isAlive();
  }
  return -1;
}

void Transform::setSiblingIndex(int index) {
  const int before = siblingIndex();
  if (!owner_.parent_) {
    owner_.engine_.moveRoot(&owner_, index);
    if (siblingIndex() != before) ChangeMark::bump();
    return;
  }
  auto& list = owner_.parent_->children_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &owner_; });
  if (it == list.end()) return;
  // Taking ownership first keeps the object alive while its old slot is erased.
  auto self = std::move(*it);
  list.erase(it);
  // The index counts live siblings only.
  int live = 0;
  // Finds the slot with the object already taken out: moving A to 1 in A, B, C searches B, C,
  // stops at C and yields B, A, C. An index past the end, as setAsLastSibling() passes, or a
  // negative one appends.
  auto pos = list.begin();
  for (; pos != list.end(); ++pos) {
    if (!(*pos)->isAlive()) continue;
    if (live == index) break;
    ++live;
  }
  list.insert(pos, std::move(self));
  if (siblingIndex() != before) ChangeMark::bump();
}

void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  SceneObject* np = newParent ? &newParent->object() : nullptr;
  if (np == owner_.parent_) return;
  if (np && newParent->isChildOf(this)) return;  // would make a cycle
  layoutChanged();
  // World values depend on the parent chain, so they must be read before the object is relinked.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  std::unique_ptr<SceneObject> self;
  if (owner_.parent_) {
    auto& list = owner_.parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &owner_; });
    // Ownership leaves the old list before the erase, which would otherwise delete the object.
    self = std::move(*it);
    list.erase(it);
  } else {
    self = owner_.engine_.release(&owner_);
  }
  owner_.parent_ = np;
  if (np) {
    np->children_.push_back(std::move(self));
    owner_.sceneId_ = np->sceneId_;
  } else {
    owner_.engine_.adopt(std::move(self));
  }
  if (worldPositionStays) {
    setPosition(wp);
    setRotation(wr);
    Vector3 ps = np ? np->transform().lossyScale() : Vector3::one();
    // World scale 6 under a parent scale of 2 gives local 3. Where the parent's scale is zero no
    // quotient exists, so the world value is used as the local one.
    auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
    setLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  }
  // The active state depends on the ancestors, so it is refreshed only once the new parent is in
  // place.
  owner_.updateActiveInHierarchy();
  ChangeMark::bump();
  parentChanged();
}

// Each ancestor scales, then rotates, then offsets the point: local x 1 under an unrotated root at
// x 10 with scale 2 ends at 12.
Vector3 Transform::position() const {
  Vector3 p = localPosition_;
  for (const Transform* t = parent(); t; t = t->parent())
    p = t->localPosition_ + t->localRotation_ * Vector3::scale(t->localScale_, p);
  return p;
}

void Transform::setPosition(Vector3 world) {
  setLocalPosition(parent() ? parent()->inverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  Quaternion q = localRotation_;
  // Ancestors multiply from the left, so their rotation is applied after the child's.
  for (const Transform* t = parent(); t; t = t->parent()) q = t->localRotation_ * q;
  return q;
}

void Transform::setRotation(Quaternion world) {
  setLocalRotation(parent() ? Quaternion::inverse(parent()->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent(); t; t = t->parent()) s = Vector3::scale(s, t->localScale_);
  return s;
}

Vector3 Transform::transformPoint(Vector3 p) const {
  for (const Transform* t = this; t; t = t->parent())
    p = t->localPosition_ + t->localRotation_ * Vector3::scale(t->localScale_, p);
  return p;
}

Vector3 Transform::inverseTransformPoint(Vector3 p) const {
  std::vector<const Transform*> chain;
  for (const Transform* t = this; t; t = t->parent()) chain.push_back(t);
  auto inv = [](float v, float s) { return s != 0.f ? v / s : 0.f; };
  // Undoes transformPoint() from the root downwards, each level subtracting the offset, then
  // unrotating, then unscaling: 12 becomes (12 - 10) / 2 = 1. An axis scaled to zero cannot be
  // inverted and yields 0.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform* t = *it;
    Vector3 v = Quaternion::inverse(t->localRotation_) * (p - t->localPosition_);
    p = {inv(v.x, t->localScale_.x), inv(v.y, t->localScale_.y), inv(v.z, t->localScale_.z)};
  }
  return p;
}

// Leaves out the positions, so it suits offsets between points; unlike transformDirection() it
// applies scale.
Vector3 Transform::transformVector(Vector3 v) const {
  for (const Transform* t = this; t; t = t->parent()) v = t->localRotation_ * Vector3::scale(t->localScale_, v);
  return v;
}

// A local delta is turned by this object's rotation but not multiplied by its own scale.
void Transform::translate(Vector3 delta, bool worldSpace) {
  if (worldSpace)
    setPosition(position() + delta);
  else
    setLocalPosition(localPosition_ + localRotation_ * delta);
}

void Transform::rotate(Vector3 degrees) { setLocalRotation(localRotation_ * Quaternion::euler(degrees)); }

}  // namespace engine
