/*
 * Works out three locations afresh on each call: a value set by code wins, then environment
 * variables, then a built-in default. The set values share one mutex. The getters only build
 * strings and neither create nor check the folders.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#ifndef GAME_DEFAULT_RESOURCE_DIR
#define GAME_DEFAULT_RESOURCE_DIR "assets"
#endif

namespace engine {
namespace {
struct Overrides {
  std::mutex mutex;
  std::optional<std::string> resource, data, settings;
};
Overrides& overrides() {
  static Overrides o;
  return o;
}
// An unset variable and an empty one both give an empty string, so callers fall through to the
// next choice in either case.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

std::string Paths::resourceDir() {
  auto& o = overrides();
  std::lock_guard lock(o.mutex);
  if (o.resource) return *o.resource;
  if (auto e = env("GAME_RESOURCE_DIR"); !e.empty()) return e;
  return GAME_DEFAULT_RESOURCE_DIR;
}

std::string Paths::dataDir() {
  auto& o = overrides();
  {
    std::lock_guard lock(o.mutex);
    if (o.data) return *o.data;
  }
  std::string dir = env("GAME_DATA_DIR");
  if (dir.empty()) {
    // With only HOME=/home/u set, the result is /home/u/.local/share/capsgame; with neither
    // variable it is a folder relative to the working directory.
    if (auto x = env("XDG_DATA_HOME"); !x.empty())
      dir = x + "/capsgame";
    else if (auto h = env("HOME"); !h.empty())
      dir = h + "/.local/share/capsgame";
    else
      dir = "capsgame-data";
  }
  return dir;
}

std::string Paths::settingsFile() {
  auto& o = overrides();
  {
    std::lock_guard lock(o.mutex);
    if (o.settings) return *o.settings;
  }
  // The lock is already released here because resourceDir() takes the same non-recursive mutex.
  if (auto e = env("GAME_SETTINGS"); !e.empty()) return e;
  return resourceDir() + "/Settings/deployment.json";
}

void Paths::setResourceDir(std::string dir) {
  std::lock_guard l(overrides().mutex);
  overrides().resource = std::move(dir);
}
void Paths::setDataDir(std::string dir) {
  std::lock_guard l(overrides().mutex);
  overrides().data = std::move(dir);
}
void Paths::setSettingsFile(std::string f) {
  std::lock_guard l(overrides().mutex);
  overrides().settings = std::move(f);
}
void Paths::reset() {
  auto& o = overrides();
  std::lock_guard lock(o.mutex);
  o.resource.reset();
  o.data.reset();
  o.settings.reset();
}

}  // namespace engine
