/*
 * Keeps a process-wide table of scene builders by number.
 */
#include "engine/core/SceneLoad.h"

namespace engine {

SceneRegistry& SceneRegistry::shared() {
  static SceneRegistry r;
  return r;
}

void SceneRegistry::add(int number, std::string name, Builder build) {
  scenes_.insert_or_assign(number, Entry{std::move(name), std::move(build)});
}

const SceneRegistry::Entry* SceneRegistry::find(int number) const {
  auto it = scenes_.find(number);
  // Map nodes stay put, so the pointer survives later add() calls until clear().
  return it == scenes_.end() ? nullptr : &it->second;
}

}  // namespace engine
