/*
 * Manages named nodes in a tree: creation and destruction go through the engine, while components
 * and activity are handled here. An object is active only when its own flag and its parent's state
 * allow it, and a change is pushed to its components first and then down to its children.
 * Component hooks can alter the tree during that walk, so it goes by handles.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

SceneObject::SceneObject(std::string name, Engine& engine)
    : engine_(engine), name_(std::move(name)), transform_(std::make_unique<Transform>(*this)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::create(std::string name, Transform* parent) {
  return Engine::current().createObject(std::move(name), parent ? &parent->object() : nullptr);
}

SceneObject* SceneObject::find(std::string_view path) {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto& e = Engine::current();
  // A path such as "A/B/C" starts at an active root named "A" and looks up "B/C" below it. If that
  // fails, the next root of the same name is tried.
  if (slash != std::string_view::npos) {
    for (auto* r : e.roots())
      if (r->activeInHierarchy() && r->name() == first) {
        Transform* t = r->transform().find(rest);
        if (t && t->object().activeInHierarchy()) return &t->object();
      }
    return nullptr;
  }
  for (auto* r : e.roots()) {
    std::vector<const SceneObject*> nodes;
    // A plain name is searched through active objects only, each root's tree depth first, and the
    // first match wins.
    r->preorder(false, nodes);
    for (auto* n : nodes)
      if (n->name() == path) return const_cast<SceneObject*>(n);
  }
  return nullptr;
}

void SceneObject::destroy(SceneObject* object, float delay) {
  // Null and objects no longer alive are ignored, so destroying twice does nothing.
  if (object && object->isAlive()) object->engine_.destroyLater(object, delay);
}

void SceneObject::destroyImmediate(SceneObject* object) {
  if (object && object->isAlive()) object->engine_.destroyNow(object);
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active || !isAlive()) return;
  activeSelf_ = active;
  updateActiveInHierarchy();
}

void SceneObject::updateActiveInHierarchy() {
  // An object being destroyed counts as inactive whatever its flags say.
  bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true) && !destroying_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // A hook may destroy this very object, so the handle is tested before members are touched again.
  Handle<SceneObject> self(this);
  // Hooks may add, remove or destroy components and children: walk copies and re-check.
  std::vector<Handle<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& h : comps) {
    Component* c = h.get();
    if (!c || !self) continue;
    // activeInHierarchy_ is read again for each component: if a hook switched the object off
    // meanwhile, the remaining ones are not woken.
    if (now && activeInHierarchy_)
      c->goLive();
    else if (!now)
      c->goDead();
  }
  if (!self) return;
  std::vector<Handle<SceneObject>> kids;
  kids.reserve(children_.size());
  for (auto& k : children_) kids.emplace_back(k.get());
  // Each child works out its own state, and one whose own flag is off stays unchanged and ends the
  // walk there.
  for (auto& h : kids)
    if (SceneObject* k = h.get()) k->updateActiveInHierarchy();
}

void SceneObject::markSurvivesLoad() {
  // Climbs to the root first, because the whole tree is kept, inactive objects included.
  SceneObject* r = this;
  while (r->parent_) r = r->parent_;
  std::vector<const SceneObject*> nodes;
  r->preorder(true, nodes);
  for (auto* n : nodes) const_cast<SceneObject*>(n)->sceneId_ = engine_.persistentSceneId();
}

bool SceneObject::survivesLoad() const { return sceneId_ == engine_.persistentSceneId(); }

Component* SceneObject::addComponent(std::string_view typeName) {
  auto c = TypeRegistry::shared().create(typeName);
  if (!c) {
    Log::error("SceneObject::addComponent: no component type named \"{}\"", typeName);
    return nullptr;
  }
  return attach(std::move(c));
}

Component* SceneObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set and the component stored and registered before goLive(), so its hooks can
  // already rely on them. On an inactive object, waking waits for updateActiveInHierarchy().
  raw->object_ = this;
  components_.push_back(std::move(c));
  engine_.registerComponent(raw);
  if (activeInHierarchy_) raw->goLive();
  return raw;
}

std::vector<Component*> SceneObject::components() const {
  std::vector<Component*> out;
  for (auto& c : components_)
    if (c->isAlive()) out.push_back(c.get());
  return out;
}

void SceneObject::preorder(bool includeInactive, std::vector<const SceneObject*>& out) const {
  // Skipping an inactive object skips its whole subtree, as its descendants are inactive with it.
  if (!isAlive() || (!includeInactive && !activeInHierarchy_)) return;
  out.push_back(this);
  for (auto& k : children_) k->preorder(includeInactive, out);
}

}  // namespace engine
