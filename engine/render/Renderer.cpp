/*
 * Holds a renderer's materials and feeds the world's renderers to the draw list. Materials are
 * shared until materials() is first called, which gives this renderer copies of its own; from then
 * on the tint comes from the copies, until new shared materials replace them.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Assets.h"

namespace engine {

std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  // Handing out the materials to change them counts as a change.
  ChangeMark::bump();
  if (!ownMade_) {
    own_.clear();
    // Null entries are kept, so indices match the shared list.
    for (auto& m : shared_) own_.push_back(m ? std::make_shared<Material>(*m) : nullptr);
    ownMade_ = true;
  }
  return own_;
}

std::shared_ptr<Material> Renderer::material() {
  // Goes through materials(), so even a caller that only reads makes the copies.
  auto& list = materials();
  return list.empty() ? nullptr : list.front();
}

void Renderer::setMaterial(std::shared_ptr<Material> shared) { setSharedMaterials({std::move(shared)}); }

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> shared) {
  shared_ = std::move(shared);
  own_.clear();
  ownMade_ = false;
  ChangeMark::bump();
}

void Renderer::materialTint(float& r, float& g, float& b, float& a) const {
  // White leaves colours unchanged when there is no first material; later materials do not affect
  // the tint.
  r = g = b = a = 1.f;
  const auto& list = ownMade_ ? own_ : shared_;
  if (list.empty() || !list.front()) return;
  const Color& c = list.front()->color;
  r = c.r;
  g = c.g;
  b = c.b;
  a = c.a;
}

void Renderer::collectAll(DrawList& list) {
  if (!Engine::exists()) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  for (SceneObject* root : Engine::current().roots()) {
    // An inactive root rules out its whole tree; renderers below an active one are checked singly.
    if (!root->activeInHierarchy()) continue;
    for (Renderer* r : root->getComponentsInChildren<Renderer>())
      if (r->isActiveAndEnabled()) r->collect(list, *camera);
  }
}

namespace {
[[maybe_unused]] const int registered = DrawList::addCollector(&Renderer::collectAll);
}

}  // namespace engine
