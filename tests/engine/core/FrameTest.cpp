/*
 * Runs whole frames of the engine against small components that push one line per callback into a
 * shared `trace` vector, then compares that vector with the expected order. A typical test creates
 * scene objects, adds components, calls `engine.step` with a chosen frame length, and reads the
 * trace or the object handles. The fixture gives each test a new `Engine`, while `trace` and
 * `throwIn` live at namespace level and carry over between tests unless emptied. Waking and
 * enabling happen inside `addComponent` on an active object, so anything they depend on must be
 * set before that call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {
std::vector<std::string> trace;

// Writes its tag in front of each callback's name. The tag is read at the time of the callback, so
// a test that changes it after `addComponent` on an active object still gets "r.awake" and
// "r.enable", and the new tag only from then on.
struct Recorder : Component {
  std::string tag = "r";
  void awake() override { trace.push_back(tag + ".awake"); }
  void onEnable() override { trace.push_back(tag + ".enable"); }
  void start() override { trace.push_back(tag + ".start"); }
  void update() override { trace.push_back(tag + ".update"); }
  void lateUpdate() override { trace.push_back(tag + ".late"); }
  void fixedUpdate() override { trace.push_back(tag + ".fixed"); }
  void onDisable() override { trace.push_back(tag + ".disable"); }
  void onDestroy() override { trace.push_back(tag + ".destroy"); }
};
// Makes the type known by its name, which `addComponent("Recorder")` in a later test relies on.
ENGINE_REGISTER_COMPONENT(Recorder);

struct FrameTest : ::testing::Test {
  Engine engine;
  void SetUp() override { trace.clear(); }
};
}  // namespace

TEST_F(FrameTest, HooksRunInFrameOrder) {
  auto* o = SceneObject::create("a");
  auto* r = o->addComponent<Recorder>();
  engine.addHook(Engine::Hook::Draw, [] { trace.push_back("draw"); });
  // Both callbacks ran inside `addComponent`, while `start` waits for the next step.
  EXPECT_EQ(trace, (std::vector<std::string>{"r.awake", "r.enable"}));
  trace.clear();
  // 0.05 s with the default 0.02 s fixed step holds two fixed steps.
  engine.step(0.05f);
  EXPECT_EQ(trace, (std::vector<std::string>{"r.start", "r.fixed", "r.fixed", "r.update", "r.late", "draw"}));
  trace.clear();
  r->setEnabled(false);
  // The disabled component adds nothing during this step. Its "r.disable" and "r.enable" entries
  // come from the `setEnabled` calls on either side, which is why "draw" stands between them.
  engine.step(0.01f);
  r->setEnabled(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"r.disable", "draw", "r.enable"}));
}

TEST_F(FrameTest, FixedStepsFollowFloatSums) {
  auto* o = SceneObject::create("a");
  o->addComponent<Recorder>();
  engine.setFixedDeltaTime(0.02f);
  int fixed = 0;
  // A frame of about 0.0167 s is shorter than the 0.02 s fixed step, so the leftover time has to
  // carry from frame to frame. If it were dropped, the count would stay far below fifty.
  for (int i = 0; i < 60; ++i) {
    trace.clear();
    engine.step(1.f / 60.f);
    for (auto& t : trace) fixed += t == "r.fixed";
  }
  // One second of frames holds fifty fixed steps, give or take float rounding at the end.
  EXPECT_GE(fixed, 49);
  // Fifty steps of 0.02 s already fill the second, so a higher count would mean time was gained.
  EXPECT_LE(fixed, 50);
}

TEST_F(FrameTest, InactiveParentKeepsChildrenAsleep) {
  auto* parent = SceneObject::create("p");
  // The parent is switched off before the child exists, so `addComponent` on the child finds an
  // inactive hierarchy and must not wake the component.
  parent->setActive(false);
  auto* child = SceneObject::create("c", &parent->transform());
  auto* r = child->addComponent<Recorder>();
  engine.step(0.016f);
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(r->isActiveAndEnabled());
  parent->setActive(true);
  engine.step(0.016f);
  // The trace was empty until the parent was switched on, so its first entry shows that the
  // held-back `awake` came before any other callback.
  EXPECT_EQ(trace.front(), "r.awake");
  EXPECT_TRUE(child->activeInHierarchy());
}

TEST_F(FrameTest, ComponentsByTypeName) {
  auto* o = SceneObject::create("a");
  LogCapture log;
  EXPECT_NE(dynamic_cast<Recorder*>(o->addComponent("Recorder")), nullptr);
  // An unregistered name gives null and an error line that contains the name. The capture has to
  // exist before this call, as it only sees lines of its own lifetime.
  EXPECT_EQ(o->addComponent("NoSuchType"), nullptr);
  EXPECT_TRUE(log.contains("NoSuchType", LogLevel::Error));
  EXPECT_EQ(o->getComponent<Recorder>()->typeName(), "Recorder");
}

TEST_F(FrameTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* o = SceneObject::create("a");
  auto* kid = SceneObject::create("k", &o->transform());
  kid->addComponent<Recorder>()->tag = "k";
  // Handles are used because a raw pointer can't tell whether its object is gone, whereas a handle
  // tests false from then on.
  Handle<SceneObject> h(o), hk(kid);
  SceneObject::destroy(o);
  // `destroy` only schedules the removal, so the object stays usable until the step below ends.
  EXPECT_TRUE(h);
  engine.step(0.016f);
  EXPECT_FALSE(h);
  // Only the parent was destroyed by name; its child goes with it.
  EXPECT_FALSE(hk);
  EXPECT_EQ(trace.back(), "k.destroy");
  EXPECT_EQ(engine.objectCount(), 0u);
}

namespace {
// Destroys its own object from inside its per-frame call, then keeps using itself.
struct SelfDestroyer : Component {
  bool after = false;
  void update() override {
    SceneObject::destroyImmediate(&object());
    // Reads the component and its object after both were destroyed. Their memory must therefore
    // outlast the running callback, with the name still intact and both reporting that they are no
    // longer alive.
    after = !isAlive() && !object().isAlive() && name() == "victim";
    trace.push_back(after ? "still-readable" : "broken");
  }
};
}  // namespace

TEST_F(FrameTest, ImmediateDestroyFromOwnCallbackIsSafe) {
  auto* o = SceneObject::create("victim");
  auto* child = SceneObject::create("child", &o->transform());
  child->addComponent<Recorder>()->tag = "c";
  o->addComponent<SelfDestroyer>();
  Handle<SceneObject> h(o);
  engine.step(0.016f);
  EXPECT_FALSE(h);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "still-readable"), trace.end());
  // The child's component gets its closing callbacks too, although the destroy was asked for on
  // the parent and in the middle of an update.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "c.disable"), trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "c.destroy"), trace.end());
  EXPECT_EQ(SceneObject::find("victim"), nullptr);
  // A second frame would reach any entry for the destroyed objects that the engine still kept in
  // its lists.
  engine.step(0.016f);
}

TEST_F(FrameTest, ChildDestroyingParentFromCallback) {
  struct KillParent : Component {
    void update() override {
      // Destroying the parent also destroys the object whose update is running. The check on
      // `parent()` avoids dereferencing null when the object is a root.
      SceneObject::destroyImmediate(transform().parent() ? &transform().parent()->object() : nullptr);
    }
  };
  auto* p = SceneObject::create("p");
  auto* c = SceneObject::create("c", &p->transform());
  c->addComponent<KillParent>();
  Handle<SceneObject> hp(p), hc(c);
  engine.step(0.016f);
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
}

TEST_F(FrameTest, HierarchyAndSiblings) {
  auto* p = SceneObject::create("p");
  auto* a = SceneObject::create("a", &p->transform());
  auto* b = SceneObject::create("b", &p->transform());
  auto* c = SceneObject::create("c", &p->transform());
  EXPECT_EQ(c->transform().siblingIndex(), 2);
  // The order goes from a, b, c to c, a, b here, then to c, b, a when a moves last, and to b, c, a
  // when b takes index 0.
  c->transform().setAsFirstSibling();
  EXPECT_EQ(p->transform().child(0), &c->transform());
  a->transform().setAsLastSibling();
  EXPECT_EQ(p->transform().child(2), &a->transform());
  b->transform().setSiblingIndex(0);
  EXPECT_EQ(b->transform().siblingIndex(), 0);
  EXPECT_EQ(SceneObject::find("p/a"), a);
  // A bare name matches below the root as well, so a is found without its path.
  EXPECT_EQ(SceneObject::find("a"), a);
  a->setActive(false);
  EXPECT_EQ(SceneObject::find("a"), nullptr);
  // `SceneObject::find` skips inactive objects, but a lookup through the parent's transform still
  // returns them.
  EXPECT_EQ(p->transform().find("a"), &a->transform());
  EXPECT_EQ(p->getComponentInChildren<Recorder>(), nullptr);
  a->addComponent<Recorder>();
  EXPECT_EQ(p->getComponentInChildren<Recorder>(), nullptr);
  // Passing true includes components on inactive objects, which the search otherwise leaves out.
  EXPECT_NE(p->getComponentInChildren<Recorder>(true), nullptr);
  // The upward search begins at the object itself, so it returns a's own component.
  EXPECT_EQ(a->getComponentInParent<Recorder>(), a->getComponent<Recorder>());
}

TEST_F(FrameTest, WorldPlacementThroughParents) {
  auto* p = SceneObject::create("p");
  p->transform().setLocalPosition({10, 0, 0});
  p->transform().setLocalEulerAngles({0, 0, 90});
  p->transform().setLocalScale({2, 2, 2});
  auto* c = SceneObject::create("c", &p->transform());
  c->transform().setLocalPosition({1, 0, 0});
  // The parent applies scale, then rotation, then translation: (1, 0, 0) becomes (2, 0, 0), then
  // (0, 2, 0) after the quarter turn about z, and finally (10, 2, 0).
  Vector3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10.f, 1e-4f);
  EXPECT_NEAR(w.y, 2.f, 1e-4f);
  Vector3 back = p->transform().inverseTransformPoint(w);
  EXPECT_NEAR(back.x, 1.f, 1e-4f);
  c->transform().setParent(nullptr);  // keeps its world placement
  EXPECT_NEAR(c->transform().localPosition().y, 2.f, 1e-4f);
  // Without a parent, local values equal world values, so the child now holds the turn and scale
  // it used to inherit.
  EXPECT_NEAR(c->transform().localEulerAngles().z, 90.f, 1e-3f);
  EXPECT_NEAR(c->transform().localScale().x, 2.f, 1e-4f);
}

TEST_F(FrameTest, HooksKeepTheirStateAndMayRemoveThemselves) {
  int calls = 0;
  int id = 0;
  // `n` lives inside the callable, so the engine must call the same stored object every frame; a
  // fresh copy per call would leave `n` at 1. `id` is captured by reference because its value is
  // only known once `addHook` returns. The third call removes the hook while it is running, so the
  // last two of the five frames add nothing.
  id = engine.addHook(Engine::Hook::FrameStart, [&, n = 0]() mutable {
    ++n;
    calls = n;
    if (n == 3) engine.removeHook(id);
  });
  engine.runFrames(5, 0.016f);
  EXPECT_EQ(calls, 3);
}

namespace {
// Throws from the one hook named in `throwIn` and records every hook it gets.
std::string throwIn;
struct Thrower : Component {
  void hook(const char* name) {
    // Recorded before the throw, so a hook that fails still counts as having run.
    trace.push_back(std::string("t.") + name);
    if (throwIn == name) throw std::runtime_error(std::string("broken ") + name);
  }
  void awake() override { hook("awake"); }
  void onEnable() override { hook("onEnable"); }
  void start() override { hook("start"); }
  void update() override { hook("update"); }
  void lateUpdate() override { hook("lateUpdate"); }
  void fixedUpdate() override { hook("fixedUpdate"); }
  void onDisable() override { hook("onDisable"); }
  void onDestroy() override { hook("onDestroy"); }
  void onApplicationPause(bool) override { hook("onApplicationPause"); }
};
ENGINE_REGISTER_COMPONENT(Thrower);

class ThrowingHook : public FrameTest, public ::testing::WithParamInterface<const char*> {};
}  // namespace

TEST_P(ThrowingHook, IsLoggedWithObjectAndTypeAndTheFrameGoesOn) {
  // Must be set before the component is added, because `awake` and `onEnable` run inside
  // `addComponent`.
  throwIn = GetParam();
  LogCapture log;
  auto* peer = SceneObject::create("peer")->addComponent<Recorder>();
  auto* o = SceneObject::create("thrower");
  auto* t = o->addComponent<Thrower>();
  // The 0.01 s delay falls due within the first 0.02 s step.
  t->invoke("later", 0.01f, [] {
    trace.push_back("t.invoke");
    if (throwIn == "invoke") throw std::runtime_error("broken invoke");
  });
  engine.step(0.02f);
  engine.setApplicationPaused(true);
  engine.setApplicationPaused(false);
  engine.step(0.02f);
  o->setActive(false);
  // The destroy is deferred, so `onDestroy` runs during the step that follows.
  SceneObject::destroy(o);
  engine.step(0.02f);
  // A delayed call is reported by its own name, and the other hooks by hook name, object and type.
  const std::string hook = throwIn == "invoke" ? "Delayed call \"later\" of thrower (Thrower)"
                                               : throwIn + " of \"thrower\" (Thrower) failed: broken " + throwIn;
  EXPECT_TRUE(log.contains(hook, LogLevel::Error)) << hook;
  EXPECT_TRUE(log.contains("broken " + throwIn, LogLevel::Error));
  // Every hook of the thrower ran, and the peer kept its frames.
  for (const char* h : {"awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate", "invoke",
                        "onApplicationPause", "onDisable", "onDestroy"})
    EXPECT_NE(std::find(trace.begin(), trace.end(), std::string("t.") + h), trace.end()) << h;
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "r.update"), 3);
  // The thrower is inactive for the third step, so it has two updates against the peer's three.
  // Two are expected even when `update` itself throws, so a failure must not switch the component
  // off.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "t.update"), 2);
  (void)peer;
  throwIn.clear();
}

// Each value must match a name that `hook` receives, or "invoke"; otherwise nothing would throw
// and the log checks would fail. The lambda turns the value into the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Hooks, ThrowingHook,
                         ::testing::Values("awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate",
                                           "invoke", "onApplicationPause", "onDisable", "onDestroy"),
                         [](const auto& info) { return std::string(info.param); });
