/*
 * Checks how Lua patch text replaces named functions of the program, both through the static
 * Patches, whose state is shared by the whole process, and through PatchRuntime objects that a
 * test builds for itself. ShopBoard and handleReply play the patchable code: they look up a hook,
 * call it, and fall back to their own behaviour when the lookup or the call yields nothing. Values
 * cross in both directions as json. A failure in Patches shows up as a false result or an empty
 * answer together with an error in the log, while PatchRuntime throws PatchError.
 */
#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/core/Log.h"
#include "engine/patch/Patches.h"

using namespace engine;
using nlohmann::json;

namespace {

// Patches keeps the loaded file and the limits in static state, so the fixture clears both around
// each test and the order of the tests does not matter.
class PatchesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Patches::unloadAll();
    // The limits are 4 MiB (4194304 bytes) and 2000000 instructions. EndlessLoopsAreStopped
    // expects the second number in its error text, and the bombs in MemoryBombsAreStopped are
    // sized to pass the first, so change them together.
    Patches::setLimits({4u * 1024u * 1024u, 2'000'000});
  }
  void TearDown() override {
    Patches::unloadAll();
    // Default limits go back in, so that other tests in the same process do not run under these
    // small ones.
    Patches::setLimits({});
  }
};

// A board click handler the way patchable code is written.
struct ShopBoard {
  // Counts how often the board's own behaviour ran; a replacement that answers leaves it
  // unchanged.
  int originalRuns = 0;
  void closeClick() {
    // The original is skipped only if a hook exists and its call gives an answer. A Lua function
    // that returns nothing still answers, with json null, so it suppresses the original too; only
    // a failed call lets it run.
    if (auto* p = Patches::findBoardClick("BoardShop", "closeClick"))
      if (p->call("BoardShop", "closeClick")) return;
    ++originalRuns;
  }
};

// A request record's reply handling the same way.
json handleReply(const std::string& route, const json& reply) {
  // The answer takes the place of the whole reply and is not merged into it, so a replacement has
  // to return the reply it was given with its changes made.
  if (auto* p = Patches::findReply(route))
    if (auto replaced = p->call(route, reply)) return *replaced;
  return reply;
}

TEST_F(PatchesTest, NothingLoadedFindsNothing) {
  EXPECT_FALSE(Patches::active());
  EXPECT_EQ(Patches::find("BoardShop.closeClick"), nullptr);
  EXPECT_EQ(Patches::findReply("game.x"), nullptr);
  ShopBoard board;
  board.closeClick();
  EXPECT_EQ(board.originalRuns, 1);
}

TEST_F(PatchesTest, PatchReplacesBoardClickAndReplyHandling) {
  // The Lua global clicks lives in the loaded state and not in a call, which lets the replacement
  // count across clicks.
  auto result = Patches::load(R"(
    clicks = 0
    patch.replace("BoardShop.closeClick", function(board, handler)
      clicks = clicks + 1
      return board .. "." .. handler .. " #" .. clicks
    end)
    patch.replace("reply:game.shopHandler.buy", function(route, reply)
      reply.gold = reply.gold + 100
      reply.note = "patched " .. route
      return reply
    end)
    patch.log("loaded", 2, true)
  )",
                              "Fix/Android/patch.lua");
  ASSERT_TRUE(result) << result.error;
  // A reply hook is listed under "reply:" plus its route, while a board hook is the board and the
  // handler joined by a dot.
  EXPECT_EQ(result.hooks, (std::vector<std::string>{"BoardShop.closeClick", "reply:game.shopHandler.buy"}));
  EXPECT_TRUE(Patches::active());

  ShopBoard board;
  board.closeClick();
  board.closeClick();
  EXPECT_EQ(board.originalRuns, 0);
  auto* hook = Patches::find("BoardShop.closeClick");
  ASSERT_NE(hook, nullptr);
  // The two clicks above already raised clicks to 2, so this direct call is the third and ends in
  // "#3".
  EXPECT_EQ(hook->call("BoardShop", "closeClick"), json("BoardShop.closeClick #3"));

  json reply = {{"code", 200}, {"gold", 5}};
  // 5 + 100 gives gold 105, the note is added from the route argument, and code passes through
  // untouched.
  EXPECT_EQ(handleReply("game.shopHandler.buy", reply),
            (json{{"code", 200}, {"gold", 105}, {"note", "patched game.shopHandler.buy"}}));
  // Routes and boards nobody patched keep their own behaviour.
  EXPECT_EQ(handleReply("game.shopHandler.sell", reply), reply);
  EXPECT_EQ(Patches::findBoardClick("BoardMail", "closeClick"), nullptr);
}

TEST_F(PatchesTest, ValuesCrossTheBoundary) {
  ASSERT_TRUE(Patches::load("patch.replace('same', function(v) return v end)", "echo"));
  auto* echo = Patches::find("same");
  ASSERT_NE(echo, nullptr);
  struct Case {
    json in, out;
  };
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so this case fails if integers
  // travel as floating point. The Chinese texts check that UTF-8 survives, both as a value and as
  // a key.
  const Case cases[] = {
      {nullptr, nullptr},
      {true, true},
      {-42, -42},
      {9007199254740993LL, 9007199254740993LL},
      {2.5, 2.5},
      {"跳转QQ失败", "跳转QQ失败"},
      {json::array({1, "two", false}), json::array({1, "two", false})},
      {json{{"a", {{"b", json::array({1, 2})}}}, {"名字", "玩家"}},
       json{{"a", {{"b", json::array({1, 2})}}}, {"名字", "玩家"}}},
      {json{{"1", "x"}, {"k", 2}}, json{{"1", "x"}, {"k", 2}}},
      // An empty Lua table cannot tell an array from an object; it comes back as an object.
      {json::array(), json::object()},
  };
  for (auto& c : cases) {
    // The answer is an optional, so it must be asserted before it is dereferenced below.
    auto out = echo->call(c.in);
    ASSERT_TRUE(out) << c.in.dump();
    EXPECT_EQ(*out, c.out) << c.in.dump();
  }
  ASSERT_TRUE(Patches::load(R"(
    patch.replace('shapes', function()
      return { list = {10, 20, 30}, holes = {[1] = "a", [3] = "c"}, nothing = nil, n = 1.5 }
    end)
    patch.replace('none', function() end)
  )",
                            "shapes"));
  // The table with keys 1 and 3 has a gap at 2, so it becomes an object with the text keys "1" and
  // "3", whereas list runs from 1 to 3 without a gap and becomes an array. Setting a field to nil
  // stores nothing in Lua, so there is no "nothing" key.
  EXPECT_EQ(Patches::find("shapes")->call(),
            (json{{"list", {10, 20, 30}}, {"holes", {{"1", "a"}, {"3", "c"}}}, {"n", 1.5}}));
  // No return value counts as an answer of null, which is different from the empty optional of a
  // failed call.
  EXPECT_EQ(Patches::find("none")->call(), json(nullptr));
  EXPECT_EQ(Patches::find("same"), nullptr) << "a later file takes the place of the earlier one";
}

TEST_F(PatchesTest, FailingReplacementIsLoggedAndOriginalRuns) {
  // The load itself succeeds because none of these bodies runs until its hook is called. Some fail
  // while running, others only when their answer is converted to json.
  ASSERT_TRUE(Patches::load(R"(
    patch.replace("BoardShop.closeClick", function() error("shop is closed today") end)
    patch.replace("reply:game.a", function(route, reply) return reply.missing.field end)
    patch.replace("reply:game.b", function() return function() end end)
    patch.replace("reply:game.c", function() return string.char(255, 254) end)
    patch.replace("reply:game.d", function() local t = {} t.self = t return t end)
    patch.replace("reply:game.e", function() error({ code = 1 }) end)
  )",
                            "failing"));
  {
    LogCapture log;
    ShopBoard board;
    board.closeClick();
    EXPECT_EQ(board.originalRuns, 1);
    EXPECT_TRUE(log.contains("BoardShop.closeClick", LogLevel::Error));
    EXPECT_TRUE(log.contains("shop is closed today", LogLevel::Error));
  }
  struct Case {
    const char* route;
    const char* message;
  };
  // Bytes 255 and 254 never occur in UTF-8. The table in game.d contains itself, so its conversion
  // would never end without the depth limit. The error value in game.e is a table and has no text
  // of its own, so the log names its type.
  const Case cases[] = {
      {"game.a", "attempt to index a nil value"}, {"game.b", "cannot answer a function"},  {"game.c", "not UTF-8"},
      {"game.d", "nested more than 64 levels"},   {"game.e", "error value of type table"},
  };
  json reply = {{"code", 200}};
  for (auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(handleReply(c.route, reply), reply) << c.route;
    EXPECT_TRUE(log.contains(Patches::replyKey(c.route), LogLevel::Error)) << c.route;
    EXPECT_TRUE(log.contains(c.message, LogLevel::Error)) << c.route;
  }
  // One failure leaves the state usable.
  ShopBoard board;
  // This hook fails a second time here, and the original has to run again.
  board.closeClick();
  EXPECT_EQ(board.originalRuns, 1);
}

TEST_F(PatchesTest, SandboxRefusesTheOutside) {
  struct Case {
    const char* what;
    const char* code;
    const char* message;
  };
  // The expected text shows where the script was stopped: Lua names a global when the library
  // itself is absent, and a field when the library is there but the function is not, as with
  // string.dump. The last case passes a number where the replacement function belongs.
  const Case cases[] = {
      {"io.open", "local f = io.open('/etc/passwd')", "global 'io'"},
      {"os.execute", "os.execute('touch /tmp/patched')", "global 'os'"},
      {"load", "load('return 1')()", "global 'load'"},
      {"loadfile", "loadfile('/etc/passwd')", "global 'loadfile'"},
      {"dofile", "dofile('/etc/passwd')", "global 'dofile'"},
      {"require", "require('io')", "global 'require'"},
      {"package", "package.loadlib('libc.so.6', 'system')", "global 'package'"},
      {"debug", "debug.sethook()", "global 'debug'"},
      {"collectgarbage", "collectgarbage('stop')", "global 'collectgarbage'"},
      {"string.dump", "string.dump(function() end)", "field 'dump'"},
      {"replace after load", "patch.replace('late', 1)", "bad argument #2"},
  };
  for (auto& c : cases) {
    LogCapture log;
    // A valid replacement comes first, so there is something to discard when the second line
    // fails. The checks below would prove little if nothing had been registered.
    std::string text = std::string("patch.replace('BoardShop.closeClick', function() end)\n") + c.code;
    auto result = Patches::load(text, c.what);
    EXPECT_FALSE(result) << c.what;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << ": " << result.error;
    EXPECT_NE(result.error.find(c.what), std::string::npos) << "names the chunk: " << result.error;
    EXPECT_TRUE(log.contains("Patches::load", LogLevel::Error));
    EXPECT_FALSE(Patches::active()) << c.what;
    EXPECT_EQ(Patches::find("BoardShop.closeClick"), nullptr) << c.what;
  }
}

TEST_F(PatchesTest, ReplacingIsOnlyPossibleWhileLoading) {
  // The inner replace runs when "a" is called, after the load has ended. It raises an error, so
  // the call comes back empty instead of answering 1.
  ASSERT_TRUE(Patches::load("patch.replace('a', function() patch.replace('b', function() end) return 1 end)", "late"));
  LogCapture log;
  EXPECT_FALSE(Patches::find("a")->call());
  EXPECT_TRUE(log.contains("only while the patch file loads", LogLevel::Error));
  EXPECT_EQ(Patches::find("b"), nullptr);
}

// Compiles a harmless patch to Lua bytecode, for a load that must accept source text only. The
// chunk is never run here, so this bare state needs neither the libraries nor a patch table.
std::string compiledChunk() {
  lua_State* L = luaL_newstate();
  EXPECT_EQ(luaL_loadstring(L, "patch.replace('BoardShop.closeClick', function() end)"), LUA_OK);
  std::string bytes;
  lua_dump(
      L,
      [](lua_State*, const void* p, size_t n, void* ud) {
        // lua_dump may deliver the chunk in several pieces, so each one is appended; returning 0
        // tells it to go on.
        static_cast<std::string*>(ud)->append(static_cast<const char*>(p), n);
        return 0;
      },
      &bytes, 0);
  lua_close(L);
  return bytes;
}

TEST_F(PatchesTest, LoadErrorsAreClearAndKeepTheLoadedPatch) {
  ASSERT_TRUE(Patches::load("patch.replace('kept', function() return 'still here' end)", "first"));
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"binary", compiledChunk(), "binary chunk"},
      {"syntax", "patch.replace('BoardShop.closeClick', function() end\n", "syntax:2:"},
      {"runtime", "patch.replace('BoardShop.closeClick', function() end)\nlocal x = nil + 1", "runtime:2:"},
      {"bad name", "patch.replace('', function() end)", "empty hook name"},
  };
  for (auto& c : cases) {
    auto result = Patches::load(c.text, c.what);
    EXPECT_FALSE(result) << c.what;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << ": " << result.error;
    EXPECT_EQ(Patches::find("BoardShop.closeClick"), nullptr) << c.what;
    // A load that succeeds drops the earlier file, but one that fails must leave it in place and
    // callable.
    ASSERT_NE(Patches::find("kept"), nullptr) << c.what;
    EXPECT_EQ(Patches::find("kept")->call(), json("still here"));
  }
  Patches::unloadAll();
  EXPECT_FALSE(Patches::active());
  EXPECT_EQ(Patches::find("kept"), nullptr);
}

TEST_F(PatchesTest, EndlessLoopsAreStopped) {
  {
    LogCapture log;
    auto result = Patches::load("patch.replace('a', function() end)\nwhile true do end", "loop at load");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("more than 2000000 instructions"), std::string::npos) << result.error;
    EXPECT_EQ(Patches::find("a"), nullptr);
  }
  // In sneaky, pcall catches the error that stops the inner loop and the outer loop starts it
  // again, so the stop must hold even against code that catches errors. The + 1 in recurse
  // prevents a tail call, so its stack keeps growing.
  ASSERT_TRUE(Patches::load(R"(
    patch.replace("loop", function() while true do end end)
    patch.replace("recurse", function() local function f(n) return f(n + 1) + 1 end return f(1) end)
    patch.replace("sneaky", function()
      while true do pcall(function() while true do end end) end
    end)
    patch.replace("fine", function(n) local s = 0 for i = 1, n do s = s + i end return s end)
  )",
                            "loops"));
  for (const char* name : {"loop", "sneaky"}) {
    LogCapture log;
    EXPECT_FALSE(Patches::find(name)->call()) << name;
    EXPECT_TRUE(log.contains("instructions", LogLevel::Error)) << name;
    EXPECT_TRUE(log.contains(name, LogLevel::Error)) << name;
  }
  {
    LogCapture log;
    // Only the failure and the hook's name are checked, since this recursion could run into more
    // than one limit.
    EXPECT_FALSE(Patches::find("recurse")->call());
    EXPECT_TRUE(log.contains("recurse", LogLevel::Error));
  }
  // The budget is per call: a bounded loop after a stopped one runs.
  EXPECT_EQ(Patches::find("fine")->call(1000), json(500500));
}

TEST_F(PatchesTest, MemoryBombsAreStopped) {
  {
    // The string doubles on each round, so 22 rounds make 2^22 bytes, the entire 4 MiB. That takes
    // very few instructions, so the memory limit has to stop it.
    auto result =
        Patches::load("patch.replace('a', function() end)\nlocal s = 'x' while true do s = s .. s end", "bomb at load");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("bytes of memory"), std::string::npos) << result.error;
    EXPECT_EQ(Patches::find("a"), nullptr);
  }
  // What hoard makes stays reachable through the global kept, so collecting garbage cannot help:
  // 100000 strings of over 100 bytes pass 10 MB. rep asks for 1 GiB in one request, and caught
  // swallows each memory error and tries again.
  ASSERT_TRUE(Patches::load(R"(
    kept = {}
    patch.replace("strings", function() local s = "x" while true do s = s .. s end end)
    patch.replace("tables", function() local t = {} local i = 0 while true do i = i + 1 t[i] = {i, i} end end)
    patch.replace("rep", function() return string.rep("x", 1 << 30) end)
    patch.replace("caught", function()
      while true do pcall(function() local s = "x" while true do s = s .. s end end) end
    end)
    patch.replace("hoard", function() for i = 1, 100000 do kept[#kept + 1] = string.rep("y", 100) .. i end end)
    patch.replace("fine", function() return #string.rep("z", 1000) end)
  )",
                            "bombs"));
  for (const char* name : {"strings", "tables", "rep", "caught", "hoard"}) {
    LogCapture log;
    EXPECT_FALSE(Patches::find(name)->call()) << name;
    EXPECT_TRUE(log.contains(name, LogLevel::Error)) << name;
    EXPECT_TRUE(log.contains("bytes of memory", LogLevel::Error)) << name;
  }
  EXPECT_EQ(Patches::find("fine")->call(), json(1000));
}

// Work done inside one library call, in a finalizer or in converting an answer is held to the same caps.
TEST(PatchRuntime, NoSingleCallOutlivesTheCaps) {
  struct Case {
    const char* what;
    const char* body;
    const char* message;
  };
  // One library call can work almost without end while hardly any Lua instruction runs, as
  // table.move does over math.maxinteger - 1 entries, so such work must count against the
  // instruction limit as well. The shared answer is small in Lua, where 2000 entries refer to one
  // string of 1 MiB, but written out as json it would take about 2 GB.
  const Case cases[] = {
      {"finalizer", "setmetatable({}, {__gc = function() while true do end end})", "__gc is refused"},
      {"empty rep", "return string.rep('', math.maxinteger)", "instructions"},
      {"empty rep with empty separator", "return ('').rep('', math.maxinteger, '')", "instructions"},
      {"move", "table.move({}, 1, math.maxinteger - 1, 2)", "instructions"},
      {"backtracking pattern", "return string.find(string.rep('a', 5000), '.-.-.-b')", "instructions"},
      {"backtracking method", "return (string.rep('a', 5000)):match('.-.-.-b')", "instructions"},
      {"gsub with a count", "return (string.rep('a', 5000)):gsub('.-.-.-b', '', 1)", "instructions"},
      {"long insert shifts",
       "local t = {} for i = 1, 100000 do t[i] = i end for i = 1, 10000 do table.insert(t, 1, i) end", "instructions"},
      {"insert under a lying length",
       "local t = setmetatable({}, {__len = function() return math.maxinteger - 1 end}) table.insert(t, 1, 0)",
       "instructions"},
      {"repeated sort", "local t = {} for i = 1, 200000 do t[i] = i end for i = 1, 100 do table.sort(t) end",
       "instructions"},
      {"shared answer", "local s = string.rep('x', 1 << 20) local t = {} for i = 1, 2000 do t[i] = s end return t",
       "more bytes than the memory limit"},
      {"growing vararg tail calls", "local function f(...) return f(1, ...) end f()", "instructions"},
      {"growing vararg results",
       "local function f(...) return 1, ... end local t = {} for i = 1, 1e9 do t = {f(table.unpack(t))} end",
       "instructions"},
      {"growing arguments to a library call", "local function f(...) return f(1, select(1, ...)) end f()",
       "instructions"},
  };
  for (const Case& c : cases) {
    // Each case gets a new runtime, so neither used memory nor leftover hooks carry over to the
    // next.
    PatchRuntime runtime({16u * 1024u * 1024u, 10'000'000});
    runtime.run(std::string("patch.replace('h', function() ") + c.body + " end)", "escape");
    try {
      // Only a call that was not stopped reaches the failure line after it; a stopped one arrives
      // in the catch with the limit's message.
      runtime.call("h", json::array());
      ADD_FAILURE() << c.what << ": not stopped";
    } catch (const PatchError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    // The state still answers after the stop.
    runtime.run("patch.replace('ok', function() return #string.rep('z', 10) .. ('abc'):find('b', 1, true) end)", "ok");
    // The length 10 is joined with 2, the position of b in abc, into the text "102". Both
    // string.rep and find must therefore still work for modest input.
    EXPECT_EQ(runtime.call("ok", json::array()), json("102")) << c.what;
  }
}

TEST(PatchRuntime, ReplacingManyHooksKeepsEachNameOnce) {
  PatchRuntime runtime({64u * 1024u * 1024u, 50'000'000});
  const auto names =
      runtime.run("for i = 1, 200000 do patch.replace('h' .. (i % 100000), function() return i end) end", "many");
  // i % 100000 runs through 0 to 99999 twice, so 200000 registrations leave 100000 names.
  EXPECT_EQ(names.size(), 100000u);
  EXPECT_TRUE(runtime.has("h99999"));
  // h1 is set at i = 1 and again at i = 100001, and the later function wins.
  EXPECT_EQ(runtime.call("h1", json::array()), json(100001));
}

// 1024 bytes cannot hold a Lua state, and the constructor itself must report that by throwing.
TEST(PatchRuntime, RefusesALimitTooSmallForTheState) { EXPECT_THROW(PatchRuntime({1024, 1000}), PatchError); }

}  // namespace
