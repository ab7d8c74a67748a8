/*
 * Holds one loaded patch at a time: a sandbox and a map of hook points that refer to it, both in a
 * function-local static. A load builds a new sandbox and map on the side and swaps them in only
 * once the patch has run without error. The active flag follows the map, because the header's
 * inline lookups test it before they come here.
 */
#include "engine/patch/Patches.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Loaded {
  PatchLimits limits;
  std::unique_ptr<PatchRuntime> runtime;
  // The transparent comparator lets find() take a string_view without building a std::string.
  std::map<std::string, HookPoint, std::less<>> hooks;
};
Loaded& loaded() {
  static Loaded l;
  return l;
}
}  // namespace

std::optional<nlohmann::json> HookPoint::callWith(const nlohmann::json& arguments) {
  try {
    return runtime_->call(name_, arguments);
  } catch (const std::exception& e) {
    Log::error("Patches: hook {} failed, running the original: {}", name_, e.what());
    return std::nullopt;
  }
}

HookPoint* Patches::findLoaded(std::string_view name) {
  auto& l = loaded();
  auto it = l.hooks.find(name);
  return it == l.hooks.end() ? nullptr : &it->second;
}

PatchLoadResult Patches::load(std::string_view text, std::string_view chunkName) {
  auto& l = loaded();
  PatchLoadResult result;
  try {
    auto runtime = std::make_unique<PatchRuntime>(l.limits);
    result.hooks = runtime->run(text, chunkName);
    std::map<std::string, HookPoint, std::less<>> hooks;
    // Each hook keeps a raw pointer to the sandbox; moving the unique_ptr below does not move the
    // sandbox itself.
    for (auto& name : result.hooks) hooks.emplace(name, HookPoint(name, runtime.get()));
    // Destroys the earlier hooks, so a HookPoint pointer must not be kept across a load.
    l.hooks = std::move(hooks);
    l.runtime = std::move(runtime);
    result.ok = true;
  } catch (const std::exception& e) {
    result.error = e.what();
    Log::error("Patches::load: {}", result.error);
    return result;
  }
  // A patch that replaced nothing leaves the flag off.
  active_.store(!l.hooks.empty(), std::memory_order_relaxed);
  Log::info("Patches::load: {} replaces {} hook point(s)", chunkName, result.hooks.size());
  return result;
}

void Patches::unloadAll() {
  auto& l = loaded();
  active_.store(false, std::memory_order_relaxed);
  l.hooks.clear();
  l.runtime.reset();
}

std::vector<std::string> Patches::hookNames() {
  std::vector<std::string> names;
  for (auto& [name, hook] : loaded().hooks) names.push_back(name);
  return names;
}

void Patches::setLimits(PatchLimits limits) { loaded().limits = limits; }
PatchLimits Patches::limits() { return loaded().limits; }

std::string Patches::boardClickKey(std::string_view boardType, std::string_view handler) {
  std::string key;
  key.reserve(boardType.size() + handler.size() + 1);
  key.append(boardType).append(".").append(handler);
  return key;
}

std::string Patches::replyKey(std::string_view route) { return "reply:" + std::string(route); }

}  // namespace engine
