#pragma once
// Named hook points that a hot-patch file can replace. Code that may be
// patched asks for its hook point first and runs its own behaviour only when
// no replacement answered:
//
//   if (auto* p = engine::Patches::findBoardClick("BoardShop", "closeClick"))
//     if (p->call("BoardShop", "closeClick")) return;
//   ... the original handler ...
//
// Without a loaded patch, find() is one relaxed flag test. A replacement that
// fails is logged with its hook name and answers nothing, so the original runs.
// Main thread only, like everything that calls it.
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/patch/PatchRuntime.h"

namespace engine {

class HookPoint {
 public:
  HookPoint(std::string name, PatchRuntime* runtime) : name_(std::move(name)), runtime_(runtime) {}

  const std::string& name() const { return name_; }
  // The replacement's answer (null when it returns nothing), or nothing when it
  // failed or was stopped: then the caller runs its original behaviour.
  template <typename... A>
  std::optional<nlohmann::json> call(A&&... arguments) {
    return callWith(nlohmann::json::array({nlohmann::json(std::forward<A>(arguments))...}));
  }
  std::optional<nlohmann::json> callWith(const nlohmann::json& arguments);

 private:
  std::string name_;
  PatchRuntime* runtime_;
};

struct PatchLoadResult {
  bool ok = false;
  std::string error;               // why the file was refused
  std::vector<std::string> hooks;  // the hook points it replaced
  explicit operator bool() const { return ok; }
};

class Patches {
 public:
  static HookPoint* find(std::string_view name) {
    if (!active_.load(std::memory_order_relaxed)) return nullptr;
    return findLoaded(name);
  }
  // The same for the two central kinds of hook point; the key is built only
  // when some patch is loaded.
  static HookPoint* findBoardClick(std::string_view boardType, std::string_view handler) {
    if (!active_.load(std::memory_order_relaxed)) return nullptr;
    return findLoaded(boardClickKey(boardType, handler));
  }
  static HookPoint* findReply(std::string_view route) {
    if (!active_.load(std::memory_order_relaxed)) return nullptr;
    return findLoaded(replyKey(route));
  }
  static bool active() { return active_.load(std::memory_order_relaxed); }

  // Runs a patch file (already verified by the caller) in a fresh sandbox. On
  // success its replacements take the place of those of an earlier file; on
  // failure the error is logged and answered, and the hooks stay as they were.
  static PatchLoadResult load(std::string_view text, std::string_view chunkName);
  static void unloadAll();
  static std::vector<std::string> hookNames();

  // Budget of the sandboxes made by later loads.
  static void setLimits(PatchLimits limits);
  static PatchLimits limits();

  // A board's click handler: "BoardShop.closeClick". Its replacement gets the
  // board type and the handler name; the click counts as handled when it answers.
  static std::string boardClickKey(std::string_view boardType, std::string_view handler);
  // A request record's reply handling: "reply:game.playerHandler.loadPlayer". Its
  // replacement gets the route and the reply object and answers the reply the
  // record is filled from.
  static std::string replyKey(std::string_view route);

 private:
  static HookPoint* findLoaded(std::string_view name);
  static inline std::atomic<bool> active_{false};
};

}  // namespace engine
