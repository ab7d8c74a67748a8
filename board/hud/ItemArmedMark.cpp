/*
 * Mirrors the manager's useItem flag onto a set of frames, treating a missing manager as not
 * armed.
 */
#include "board/hud/ItemArmedMark.h"

#include "board/CoreGameManager.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(ItemArmedMark);

void ItemArmedMark::show(bool on) {
  shown_ = on;
  for (auto& h : marks_)
    if (engine::SceneObject* o = h.get()) o->setActive(on);
}

void ItemArmedMark::start() {
  const CoreGameManager* gm = CoreGameManager::existing();
  // Runs unconditionally, so frames left active are hidden even though shown_ already starts as
  // false.
  show(gm && gm->useItem);
}

void ItemArmedMark::lateUpdate() {
  const CoreGameManager* gm = CoreGameManager::existing();
  const bool armed = gm && gm->useItem;
  if (armed != shown_) show(armed);
}
