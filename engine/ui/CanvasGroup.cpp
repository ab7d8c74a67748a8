/*
 * Combines the enabled groups from an object up to its scene root, through one shared walk that a
 * callback can end early.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
template <typename F>
void eachGroup(const SceneObject& object, F&& fn) {
  if (CanvasGroup::liveCount() == 0) return;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->object().getComponents<CanvasGroup>()) {
      if (!g->isActiveAndEnabled()) continue;
      if (!fn(*g)) return;
      // Takes effect only after every group on this object was visited, so component order does
      // not matter.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::alphaFor(const SceneObject& object) {
  float a = 1.f;
  eachGroup(object, [&](CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::interactableFor(const SceneObject& object) {
  bool ok = true;
  // The assignment is also the return value: the first false ends the walk and stays in ok.
  eachGroup(object, [&](CanvasGroup& g) { return ok = g.interactable(); });
  return ok;
}

bool CanvasGroup::blocksRaycastsFor(const SceneObject& object) {
  bool ok = true;
  eachGroup(object, [&](CanvasGroup& g) { return ok = g.blocksRaycasts(); });
  return ok;
}

}  // namespace engine
