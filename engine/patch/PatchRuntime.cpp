#include "engine/patch/PatchRuntime.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <lua.hpp>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr const char* kHooks = "engine.patch.hooks";
constexpr const char* kPending = "engine.patch.pending";
// The count hook fires after this many instructions; the budget is checked then (and at calls and returns).
constexpr int kHookStep = 1000;
// Deeper than any sensible value; a table that holds itself stops here.
constexpr int kMaxDepth = 64;

// Raises a Lua error with a copy of `message`; only the copy outlives the throw.
[[noreturn]] void raise(lua_State* L, const std::string& message) {
  lua_pushlstring(L, message.data(), message.size());
  lua_error(L);
  std::abort();  // lua_error does not return
}

void pushJson(lua_State* L, const nlohmann::json& j, int depth) {
  if (depth > kMaxDepth) raise(L, "argument nested more than 64 levels");
  luaL_checkstack(L, 4, "argument nested too deep");
  switch (j.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded: lua_pushnil(L); break;
    case nlohmann::json::value_t::boolean: lua_pushboolean(L, j.get<bool>()); break;
    case nlohmann::json::value_t::number_integer: lua_pushinteger(L, j.get<std::int64_t>()); break;
    case nlohmann::json::value_t::number_unsigned: {
      auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX))
        lua_pushinteger(L, static_cast<lua_Integer>(u));
      else
        lua_pushnumber(L, static_cast<lua_Number>(u));
      break;
    }
    case nlohmann::json::value_t::number_float: lua_pushnumber(L, j.get<double>()); break;
    case nlohmann::json::value_t::string: {
      const auto& s = j.get_ref<const std::string&>();
      lua_pushlstring(L, s.data(), s.size());
      break;
    }
    case nlohmann::json::value_t::array: {
      lua_createtable(L, static_cast<int>(j.size()), 0);
      lua_Integer i = 1;
      for (const auto& e : j) {
        pushJson(L, e, depth + 1);
        lua_rawseti(L, -2, i++);
      }
      break;
    }
    case nlohmann::json::value_t::object: {
      lua_createtable(L, 0, static_cast<int>(j.size()));
      for (const auto& [k, v] : j.items()) {
        lua_pushlstring(L, k.data(), k.size());
        pushJson(L, v, depth + 1);
        lua_rawset(L, -3);
      }
      break;
    }
    case nlohmann::json::value_t::binary: raise(L, "binary values cannot be passed to a patch");
  }
}

// What converting an answer produces, counted so that a string or table referenced many times cannot multiply
// into more memory than the state itself may hold.
struct AnswerBudget {
  std::size_t left;
  void take(lua_State* L, std::size_t bytes) {
    if (bytes > left) raise(L, "stopped: the answer converts to more bytes than the memory limit");
    left -= bytes;
  }
};

nlohmann::json toJson(lua_State* L, int index, int depth, AnswerBudget& budget) {
  index = lua_absindex(L, index);
  budget.take(L, sizeof(nlohmann::json));
  switch (lua_type(L, index)) {
    case LUA_TNIL: return nullptr;
    case LUA_TBOOLEAN: return static_cast<bool>(lua_toboolean(L, index));
    case LUA_TNUMBER:
      if (lua_isinteger(L, index)) return static_cast<std::int64_t>(lua_tointeger(L, index));
      return static_cast<double>(lua_tonumber(L, index));
    case LUA_TSTRING: {
      std::size_t n = 0;
      const char* s = lua_tolstring(L, index, &n);
      if (!isValidUtf8(std::string_view(s, n))) raise(L, "a patch answered text that is not UTF-8");
      budget.take(L, n);
      return std::string(s, n);
    }
    case LUA_TTABLE: break;
    default: raise(L, std::string("a patch cannot answer a ") + luaL_typename(L, index));
  }
  if (depth > kMaxDepth) raise(L, "a patch answered a table nested more than 64 levels (a table that holds itself?)");
  luaL_checkstack(L, 4, "answer nested too deep");
  // Keys are gathered first: a sequence 1..n becomes an array, anything else an object.
  std::map<lua_Integer, nlohmann::json> numbered;
  std::map<std::string, nlohmann::json> named;
  lua_pushnil(L);
  while (lua_next(L, index) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING) {
      std::size_t n = 0;
      const char* k = lua_tolstring(L, -2, &n);
      if (!isValidUtf8(std::string_view(k, n))) raise(L, "a patch answered a table key that is not UTF-8");
      budget.take(L, n);
      named.emplace(std::string(k, n), toJson(L, -1, depth + 1, budget));
    } else if (lua_type(L, -2) == LUA_TNUMBER && lua_isinteger(L, -2)) {
      numbered.emplace(lua_tointeger(L, -2), toJson(L, -1, depth + 1, budget));
    } else {
      raise(L, std::string("a patch answered a table with a key of type ") + luaL_typename(L, -2));
    }
    lua_pop(L, 1);
  }
  bool sequence = named.empty() && !numbered.empty() && numbered.begin()->first == 1 &&
                  numbered.rbegin()->first == static_cast<lua_Integer>(numbered.size());
  if (sequence) {
    nlohmann::json a = nlohmann::json::array();
    for (auto& [i, v] : numbered) a.push_back(std::move(v));
    return a;
  }
  nlohmann::json o = nlohmann::json::object();
  for (auto& [i, v] : numbered) o[std::to_string(i)] = std::move(v);
  for (auto& [k, v] : named) o[k] = std::move(v);
  return o;
}

// The error value on top of the stack as text, without running any of its metamethods.
std::string errorText(lua_State* L) {
  if (lua_type(L, -1) == LUA_TSTRING) {
    std::size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    return std::string(s, n);
  }
  return std::string("error value of type ") + luaL_typename(L, -1);
}

// Calls the library function kept as upvalue 1 with this call's arguments.
int callOriginal(lua_State* L) {
  const int n = lua_gettop(L);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, n, LUA_MULTRET);
  return lua_gettop(L);
}

// The length the table function itself will use (running __len, which the count hook sees).
double lengthOf(lua_State* L, int index) {
  luaL_checktype(L, index, LUA_TTABLE);
  return static_cast<double>(luaL_len(L, index));
}

// Worst-case comparison steps of a Lua pattern over a subject of `n` bytes: each quantifier may retry the rest
// of the match at every position, and an unanchored search starts at every position.
double patternSteps(std::string_view pattern, double n) {
  int quantifiers = 0;
  bool special = false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%') {
      special = true;
      if (i + 1 < pattern.size() && pattern[i + 1] == 'b') ++quantifiers;  // %bxy scans ahead
      ++i;
    } else if (c == '[') {
      special = true;
      ++i;
      if (i < pattern.size() && pattern[i] == '^') ++i;
      if (i < pattern.size()) ++i;  // a leading ']' belongs to the set
      while (i < pattern.size() && pattern[i] != ']') i += pattern[i] == '%' ? 2 : 1;
    } else if (c == '*' || c == '+' || c == '-' || c == '?') {
      special = true;
      ++quantifiers;
    } else if (c == '.' || c == '^' || c == '$' || c == '(' || c == ')') {
      special = true;
    }
  }
  if (!special) return n;
  return std::pow(n + 1, quantifiers + 1);
}

}  // namespace

struct PatchRuntime::Job {
  std::function<void(lua_State*)> body;
};

PatchRuntime& PatchRuntime::of(lua_State* L) { return **static_cast<PatchRuntime**>(lua_getextraspace(L)); }

void* PatchRuntime::allocate(void* ud, void* ptr, std::size_t oldSize, std::size_t newSize) {
  auto* self = static_cast<PatchRuntime*>(ud);
  std::size_t old = ptr ? oldSize : 0;  // without a block, oldSize tells the kind of object
  if (newSize == 0) {
    std::free(ptr);
    self->inUse_ -= old;
    return nullptr;
  }
  if (newSize > old && self->inUse_ - old + newSize > self->limits_.memoryBytes) return nullptr;
  void* p = std::realloc(ptr, newSize);
  if (!p) return nullptr;
  self->inUse_ = self->inUse_ - old + newSize;
  return p;
}

namespace {

// The vararg values of the Lua function `ar` is entering: the largest n for which the -n-th
// local (a vararg value) exists, found by halving.
std::uint64_t varargCount(lua_State* L, lua_Debug* ar) {
  const auto exists = [&](int n) {
    if (!lua_getlocal(L, ar, -n)) return false;
    lua_pop(L, 1);
    return true;
  };
  if (!exists(1)) return 0;
  int low = 1;  // exists
  int high = 2;
  while (high < (1 << 30) && exists(high)) {
    low = high;
    high *= 2;
  }
  while (high - low > 1) {
    const int mid = low + (high - low) / 2;
    (exists(mid) ? low : high) = mid;
  }
  return static_cast<std::uint64_t>(low);
}

}  // namespace

// Every kHookStep instructions, and at every call and return: the values a call passes or a
// return hands back are copied one by one outside any instruction, so each counts as one.
void PatchRuntime::countHook(lua_State* L, lua_Debug* ar) {
  auto& self = of(L);
  std::uint64_t cost = 0;
  if (ar->event == LUA_HOOKCOUNT) {
    cost = kHookStep;
  } else if (lua_getinfo(L, "ru", ar) != 0) {
    cost = ar->ntransfer;
    if ((ar->event == LUA_HOOKCALL || ar->event == LUA_HOOKTAILCALL) && ar->isvararg) cost += varargCount(L, ar);
  }
  self.used_ += cost;
  if (self.used_ > self.limits_.instructions) {
    self.stop_ = Stop::Instructions;
    luaL_error(L, "stopped: more than %I instructions", static_cast<lua_Integer>(self.limits_.instructions));
  }
}

void PatchRuntime::charge(lua_State* L, double steps) {
  auto& self = of(L);
  const double left = static_cast<double>(self.limits_.instructions) - static_cast<double>(self.used_);
  if (!(steps <= left)) {
    self.stop_ = Stop::Instructions;
    luaL_error(L, "stopped: more than %I instructions", static_cast<lua_Integer>(self.limits_.instructions));
  }
  if (steps > 0) self.used_ += static_cast<std::uint64_t>(steps);
}

// The library functions that can do unbounded work in one C call, each charged before it runs. A comparison
// step of the pattern matcher costs far less than a VM instruction; eight of them count as one.
void PatchRuntime::installBoundedLibrary(lua_State* L) {
  constexpr double kMatchStepsPerInstruction = 8;
  struct Bounded {
    const char* library;
    const char* name;
    lua_CFunction wrapper;
  };
  static const Bounded bounded[] = {
      {LUA_STRLIBNAME, "rep",
       [](lua_State* L) {
         // A result of any length is allocated before the copying starts, so the memory cap bounds it; only
         // repeating empty pieces loops without allocating.
         std::size_t piece = 0, sep = 0;
         luaL_checklstring(L, 1, &piece);
         luaL_optlstring(L, 3, "", &sep);
         if (piece + sep == 0) charge(L, static_cast<double>(luaL_checkinteger(L, 2)));
         return callOriginal(L);
       }},
      {LUA_TABLIBNAME, "move",
       [](lua_State* L) {
         const auto f = static_cast<double>(luaL_checkinteger(L, 2));
         const auto e = static_cast<double>(luaL_checkinteger(L, 3));
         charge(L, e - f + 1);
         return callOriginal(L);
       }},
      {LUA_TABLIBNAME, "insert",
       [](lua_State* L) {
         if (lua_gettop(L) == 3) charge(L, lengthOf(L, 1) - static_cast<double>(luaL_checkinteger(L, 2)) + 1);
         return callOriginal(L);
       }},
      {LUA_TABLIBNAME, "remove",
       [](lua_State* L) {
         const double n = lengthOf(L, 1);
         charge(L, n - static_cast<double>(luaL_optinteger(L, 2, static_cast<lua_Integer>(n))) + 1);
         return callOriginal(L);
       }},
      {LUA_TABLIBNAME, "sort",
       [](lua_State* L) {
         const double n = lengthOf(L, 1);
         charge(L, n * std::log2(n + 2));
         return callOriginal(L);
       }},
      {LUA_TABLIBNAME, "concat",
       [](lua_State* L) {
         const double n = lengthOf(L, 1);
         const auto i = static_cast<double>(luaL_optinteger(L, 3, 1));
         const auto j = static_cast<double>(luaL_optinteger(L, 4, static_cast<lua_Integer>(n)));
         charge(L, j - i + 1);
         return callOriginal(L);
       }},
  };
  for (const Bounded& b : bounded) {
    lua_getglobal(L, b.library);
    lua_getfield(L, -1, b.name);
    lua_pushcclosure(L, b.wrapper, 1);
    lua_setfield(L, -2, b.name);
    lua_pop(L, 1);
  }
  for (const char* name : {"find", "match", "gmatch", "gsub"}) {
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_getfield(L, -1, name);
    lua_pushboolean(L, std::strcmp(name, "find") == 0);
    lua_pushcclosure(
        L,
        [](lua_State* L) {
          std::size_t n = 0, m = 0;
          luaL_checklstring(L, 1, &n);
          const char* pattern = luaL_checklstring(L, 2, &m);
          // string.find's fourth argument asks for a plain search; gsub's fourth is a count.
          const bool plain = lua_toboolean(L, lua_upvalueindex(2)) && lua_gettop(L) >= 4 && lua_toboolean(L, 4);
          const double subject = static_cast<double>(n);
          charge(L, plain ? subject : patternSteps(std::string_view(pattern, m), subject) / kMatchStepsPerInstruction);
          return callOriginal(L);
        },
        2);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
  }
  // A finalizer runs inside the collector, where the count hook is off: no metatable may carry one.
  lua_getglobal(L, LUA_GNAME);
  lua_getfield(L, -1, "setmetatable");
  lua_pushcclosure(
      L,
      [](lua_State* L) {
        if (lua_type(L, 2) == LUA_TTABLE) {
          lua_pushliteral(L, "__gc");
          const bool finalizer = lua_rawget(L, 2) != LUA_TNIL;
          lua_pop(L, 1);
          if (finalizer) return luaL_error(L, "setmetatable: a metatable with __gc is refused in a patch");
        }
        return callOriginal(L);
      },
      1);
  lua_setfield(L, -2, "setmetatable");
  lua_pop(L, 1);
}

int PatchRuntime::trampoline(lua_State* L) {
  auto* job = static_cast<Job*>(lua_touserdata(L, 1));
  lua_settop(L, 0);
  std::string failure;
  try {
    job->body(L);
    return 0;
  } catch (const std::exception& e) {  // Lua's own errors are not std::exceptions and pass on
    failure = e.what();
  }
  raise(L, failure);
}

// pcall for patches: a patch may catch its own errors, but not being stopped.
int PatchRuntime::luaProtectedCall(lua_State* L) {
  luaL_checkany(L, 1);
  int status = lua_pcall(L, lua_gettop(L) - 1, LUA_MULTRET, 0);
  auto& self = of(L);
  if (status == LUA_ERRMEM) self.stop_ = Stop::Memory;
  if (self.stop_ != Stop::None) return lua_error(L);
  lua_pushboolean(L, status == LUA_OK);
  lua_insert(L, 1);
  return lua_gettop(L);
}

int PatchRuntime::luaReplace(lua_State* L) {
  auto& self = of(L);
  if (!self.loading_) return luaL_error(L, "patch.replace: only while the patch file loads");
  std::size_t n = 0;
  const char* name = luaL_checklstring(L, 1, &n);
  luaL_checktype(L, 2, LUA_TFUNCTION);
  if (n == 0) return luaL_error(L, "patch.replace: empty hook name");
  lua_getfield(L, LUA_REGISTRYINDEX, kPending);
  lua_pushvalue(L, 1);
  lua_pushvalue(L, 2);
  lua_rawset(L, -3);
  try {
    std::string key(name, n);
    if (self.pendingSet_.insert(key).second) self.pending_.push_back(std::move(key));
  } catch (const std::exception&) {
    return luaL_error(L, "patch.replace: out of memory");
  }
  return 0;
}

int PatchRuntime::luaLog(lua_State* L) {
  int n = lua_gettop(L);
  luaL_Buffer b;
  luaL_buffinit(L, &b);
  for (int i = 1; i <= n; ++i) {
    if (i > 1) luaL_addchar(&b, ' ');
    luaL_tolstring(L, i, nullptr);
    luaL_addvalue(&b);
  }
  luaL_pushresult(&b);
  Log::info("patch: {}", lua_tostring(L, -1));
  return 0;
}

PatchRuntime::PatchRuntime(PatchLimits limits) : limits_(limits) {
  L_ = lua_newstate(&PatchRuntime::allocate, this);
  if (!L_) throw PatchError("PatchRuntime::PatchRuntime: the memory limit is too small for a Lua state");
  *static_cast<PatchRuntime**>(lua_getextraspace(L_)) = this;
  lua_sethook(L_, &PatchRuntime::countHook, LUA_MASKCOUNT | LUA_MASKCALL | LUA_MASKRET, kHookStep);
  Job setup{[](lua_State* L) {
    const std::pair<const char*, lua_CFunction> libs[] = {
        {LUA_GNAME, luaopen_base},       {LUA_TABLIBNAME, luaopen_table}, {LUA_STRLIBNAME, luaopen_string},
        {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8},
    };
    for (auto& [name, open] : libs) {
      luaL_requiref(L, name, open, 1);
      lua_pop(L, 1);
    }
    // What loads code, reaches the outside or steers the collector goes.
    for (const char* name : {"load", "loadfile", "dofile", "require", "collectgarbage", "print", "xpcall"}) {
      lua_pushnil(L);
      lua_setglobal(L, name);
    }
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
    installBoundedLibrary(L);
    lua_pushcfunction(L, &PatchRuntime::luaProtectedCall);
    lua_setglobal(L, "pcall");
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, &PatchRuntime::luaReplace);
    lua_setfield(L, -2, "replace");
    lua_pushcfunction(L, &PatchRuntime::luaLog);
    lua_setfield(L, -2, "log");
    lua_setglobal(L, "patch");
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kHooks);
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kPending);
  }};
  std::string error = protect(setup);
  if (!error.empty()) {
    lua_close(L_);
    throw PatchError("PatchRuntime::PatchRuntime: cannot set up the sandbox: " + error);
  }
}

PatchRuntime::~PatchRuntime() {
  // Finalizers a patch left behind run on close; give them no budget.
  used_ = limits_.instructions;
  lua_close(L_);
}

std::string PatchRuntime::protect(Job& job) {
  used_ = 0;
  stop_ = Stop::None;
  lua_settop(L_, 0);
  lua_pushcfunction(L_, &PatchRuntime::trampoline);
  lua_pushlightuserdata(L_, &job);
  int status = lua_pcall(L_, 1, 0, 0);
  if (status == LUA_OK) return {};
  if (status == LUA_ERRMEM) stop_ = Stop::Memory;
  std::string text;
  switch (stop_) {
    case Stop::Memory: text = "stopped: more than " + std::to_string(limits_.memoryBytes) + " bytes of memory"; break;
    case Stop::Instructions:
      text = "stopped: more than " + std::to_string(limits_.instructions) + " instructions";
      break;
    case Stop::None: text = errorText(L_); break;
  }
  lua_settop(L_, 0);
  // A stopped run may have left garbage behind; collect it now rather than in the next call.
  lua_gc(L_, LUA_GCCOLLECT);
  return text;
}

std::vector<std::string> PatchRuntime::run(std::string_view text, std::string_view chunkName) {
  const std::string name(chunkName);
  pending_.clear();
  pendingSet_.clear();
  loading_ = true;
  Job job{[&](lua_State* L) {
    int status = luaL_loadbufferx(L, text.data(), text.size(), ("=" + name).c_str(), "t");
    if (status != LUA_OK) lua_error(L);
    lua_call(L, 0, 0);
    // Only a file that ran to its end installs its replacements.
    lua_getfield(L, LUA_REGISTRYINDEX, kHooks);
    lua_getfield(L, LUA_REGISTRYINDEX, kPending);
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
      lua_pushvalue(L, -2);
      lua_insert(L, -2);
      lua_rawset(L, -5);
    }
  }};
  std::string error = protect(job);
  loading_ = false;
  lua_newtable(L_);
  lua_setfield(L_, LUA_REGISTRYINDEX, kPending);
  pendingSet_.clear();
  if (!error.empty()) {
    pending_.clear();
    throw PatchError("patch " + name + ": " + error);
  }
  for (auto& p : pending_)
    if (nameSet_.insert(p).second) names_.push_back(p);
  return std::exchange(pending_, {});
}

bool PatchRuntime::has(const std::string& name) const { return nameSet_.count(name) != 0; }

nlohmann::json PatchRuntime::call(const std::string& name, const nlohmann::json& arguments) {
  if (!has(name)) throw PatchError("hook " + name + ": no replacement registered");
  nlohmann::json result;
  Job job{[&](lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kHooks);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, -2);
    int count = 0;
    if (arguments.is_array()) {
      luaL_checkstack(L, static_cast<int>(arguments.size()) + 4, "too many arguments");
      for (const auto& a : arguments) {
        pushJson(L, a, 0);
        ++count;
      }
    } else if (!arguments.is_null()) {
      pushJson(L, arguments, 0);
      count = 1;
    }
    lua_call(L, count, 1);
    AnswerBudget budget{limits_.memoryBytes};
    result = toJson(L, -1, 0, budget);
  }};
  std::string error = protect(job);
  if (!error.empty()) throw PatchError("hook " + name + ": " + error);
  return result;
}

}  // namespace engine
