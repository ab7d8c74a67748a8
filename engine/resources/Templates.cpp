/*
 * Keeps builders by path and runs them on request. Registration happens during static
 * initialisation, so the shared table and its path set are function-local statics, which exist
 * from their first use whatever order the source files start in.
 */
#include "engine/resources/Templates.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/TemplatePaths.h"

namespace engine {

namespace {
// The paths registered with the shared templates (registration runs from static initialisers).
std::set<std::string>& sharedPaths() {
  static std::set<std::string> paths;
  return paths;
}
}  // namespace

Templates& Templates::shared() {
  static Templates t;
  return t;
}

void Templates::add(std::string path, Builder builder) {
  // The path is copied into the set before the next line moves it away.
  if (this == &shared()) sharedPaths().insert(path);
  // Registering a path again replaces its earlier builder.
  builders_.insert_or_assign(std::move(path), std::move(builder));
}

std::vector<std::string> registeredTemplatePaths() {
  const auto& paths = sharedPaths();
  return {paths.begin(), paths.end()};
}

bool Templates::has(std::string_view path) const { return builders_.find(path) != builders_.end(); }

SceneObject* Templates::instantiate(std::string_view path, Transform* parent) const {
  auto it = builders_.find(path);
  if (it == builders_.end()) {
    Log::error("Templates::instantiate: no template \"{}\"", path);
    return nullptr;
  }
  try {
    SceneObject* root = it->second(parent);
    if (!root) Log::error("Templates::instantiate: template \"{}\" built nothing", path);
    return root;
  } catch (const std::exception& e) {
    // Only exceptions derived from std::exception become a null result; others pass on to the
    // caller.
    Log::error("Templates::instantiate: template \"{}\" failed: {}", path, e.what());
    return nullptr;
  }
}

}  // namespace engine
