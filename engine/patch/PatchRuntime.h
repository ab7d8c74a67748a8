#pragma once
// One sandboxed Lua state that runs a patch file and calls the replacements it
// registered. The sandbox has only the base, table, string, math and utf8
// libraries (no files, processes, modules, debug access or code loading), reads
// text chunks only, and stops any run that goes over its memory or instruction
// budget. Values cross the boundary as JSON: null, booleans, numbers, texts,
// arrays (Lua sequences) and objects (Lua tables with text keys).
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct lua_State;
struct lua_Debug;

namespace engine {

struct PatchLimits {
  // Everything the state holds at once, the libraries included.
  std::size_t memoryBytes = 16u * 1024u * 1024u;
  // Virtual-machine instructions per run of the patch file and per call.
  std::uint64_t instructions = 10'000'000;
};

// A patch that could not be loaded or a replacement that failed; the message
// says which chunk or hook and why.
class PatchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PatchRuntime {
 public:
  explicit PatchRuntime(PatchLimits limits = {});
  ~PatchRuntime();
  PatchRuntime(const PatchRuntime&) = delete;
  PatchRuntime& operator=(const PatchRuntime&) = delete;

  // Runs a patch text once. While it runs, `patch.replace(name, function)`
  // registers a replacement and `patch.log(...)` writes an info line. Returns
  // the names replaced; throws PatchError for a syntax error, a binary chunk,
  // a runtime error or a limit, and then keeps none of the file's replacements.
  std::vector<std::string> run(std::string_view text, std::string_view chunkName);

  bool has(const std::string& name) const;
  // Calls the replacement `name` with the elements of `arguments` (an array)
  // and answers its first result (null when it returns nothing). Throws
  // PatchError when it fails, is stopped, or returns what JSON cannot hold.
  nlohmann::json call(const std::string& name, const nlohmann::json& arguments);

  std::size_t memoryInUse() const { return inUse_; }
  const PatchLimits& limits() const { return limits_; }

 private:
  enum class Stop { None, Instructions, Memory };
  struct Job;

  static void* allocate(void* self, void* ptr, std::size_t oldSize, std::size_t newSize);
  static void countHook(lua_State* L, lua_Debug* ar);
  static int trampoline(lua_State* L);
  static int luaReplace(lua_State* L);
  static int luaLog(lua_State* L);
  static int luaProtectedCall(lua_State* L);
  static PatchRuntime& of(lua_State* L);
  // Library functions that do much work in one C call charge it to the instruction budget first.
  static void charge(lua_State* L, double steps);
  static void installBoundedLibrary(lua_State* L);

  // Runs `job` inside a protected call with a fresh budget; returns the error text or "".
  std::string protect(Job& job);

  lua_State* L_ = nullptr;
  PatchLimits limits_;
  std::size_t inUse_ = 0;
  std::uint64_t used_ = 0;
  Stop stop_ = Stop::None;
  bool loading_ = false;
  std::vector<std::string> pending_;  // in registration order
  std::unordered_set<std::string> pendingSet_;
  std::vector<std::string> names_;
  std::unordered_set<std::string> nameSet_;
};

}  // namespace engine
