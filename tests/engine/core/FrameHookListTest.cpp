// The per-frame hooks reach only the components whose class overrides them, in
// the order the components were added, and the lists stay sound when a pass
// adds, disables or destroys components.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {
// The components below write here from their hooks, so one list shows the order across components
// and hooks. SetUp empties it for each test.
std::vector<std::string> calls;

// Overrides start(), which is not a per-frame hook, so it belongs on none of the lists.
struct Silent : Component {
  void start() override {}
};
struct Updates : Component {
  std::string tag = "u";
  void update() override { calls.push_back(tag + ".update"); }
};
// The override is private, so finding it must not depend on being able to name the method from
// outside.
struct LateOnly : Component {
 private:
  void lateUpdate() override { calls.push_back("l.late"); }
};
struct FixedAndPause : Component {
 protected:
  void fixedUpdate() override { calls.push_back("f.fixed"); }
  void onApplicationPause(bool paused) override { calls.push_back(paused ? "f.pause" : "f.resume"); }
};
// Overrides nothing itself. The update() it inherits must count as its own.
struct InheritsUpdate : Updates {};
// The final classes rule out any way of finding overrides that would derive from the component
// class.
struct FinalSilent final : Component {};
struct FinalLate final : Component {
  void lateUpdate() override {}
};
// Registration lets addComponent find a class by its name, as the second test does with "Silent"
// and "Updates".
ENGINE_REGISTER_COMPONENT(Silent);
ENGINE_REGISTER_COMPONENT(Updates);

// Does what it is told to the components named, from inside its own update.
struct Actor : Component {
  std::string tag = "a";
  std::function<void()> act;
  void update() override {
    calls.push_back(tag + ".update");
    if (act) act();
  }
  void lateUpdate() override { calls.push_back(tag + ".late"); }
};

// The engine is a member with an initialiser, so it exists before SetUp and before any object is
// created.
struct FrameHookListTest : ::testing::Test {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  void SetUp() override { calls.clear(); }
  template <class T>
  T* add(const std::string& tag) {
    // The object and the component get the same tag. T needs a tag member, so this works for
    // Updates and Actor but not for Silent or LateOnly.
    auto* c = SceneObject::create(tag)->addComponent<T>();
    c->tag = tag;
    return c;
  }
};

// One bit for each hook. A class's mask is their combination, so an Actor, with update and
// lateUpdate, has U | L.
constexpr uint8_t U = frameHookBit(FrameHook::Update), L = frameHookBit(FrameHook::LateUpdate),
                  F = frameHookBit(FrameHook::FixedUpdate), P = frameHookBit(FrameHook::ApplicationPause);
}  // namespace

TEST_F(FrameHookListTest, AClassJoinsTheListsOfTheHooksItOverrides) {
  struct Case {
    const char* type;
    uint8_t hooks;
    uint8_t expected;
  };
  const Case cases[] = {
      {"Silent", ComponentHooks::of<Silent>(), 0},
      {"Updates", ComponentHooks::of<Updates>(), U},
      {"LateOnly (private)", ComponentHooks::of<LateOnly>(), L},
      {"FixedAndPause (protected)", ComponentHooks::of<FixedAndPause>(), F | P},
      {"InheritsUpdate", ComponentHooks::of<InheritsUpdate>(), U},
      {"FinalSilent", ComponentHooks::of<FinalSilent>(), 0},
      {"FinalLate", ComponentHooks::of<FinalLate>(), L},
      {"Actor", ComponentHooks::of<Actor>(), U | L},
  };
  for (const auto& c : cases) EXPECT_EQ(c.hooks, c.expected) << c.type;
}

TEST_F(FrameHookListTest, AComponentWithoutAHookIsNeverOnItsList) {
  for (int i = 0; i < 50; ++i) SceneObject::create("s")->addComponent<Silent>();
  // Components added by name must be sorted onto the lists just like those added by type, so both
  // ways are used.
  for (int i = 0; i < 5; ++i) SceneObject::create("s")->addComponent("Silent");
  SceneObject::create("u")->addComponent("Updates");
  SceneObject::create("l")->addComponent<LateOnly>();
  engine->runFrames(3, 0.02f);
  EXPECT_EQ(engine->frameHookListSize(FrameHook::Update), 1u);
  EXPECT_EQ(engine->frameHookListSize(FrameHook::LateUpdate), 1u);
  EXPECT_EQ(engine->frameHookListSize(FrameHook::FixedUpdate), 0u);
  EXPECT_EQ(engine->frameHookListSize(FrameHook::ApplicationPause), 0u);
  // Within a frame every update comes before the first lateUpdate, and the three frames repeat the
  // same pair.
  EXPECT_EQ(calls, (std::vector<std::string>{"u.update", "l.late", "u.update", "l.late", "u.update", "l.late"}));
}

TEST_F(FrameHookListTest, EachHookKeepsTheOrderComponentsWereAddedIn) {
  // Interleaved types, some on an object with others, some on no list at all.
  add<Updates>("u1");
  SceneObject::create("s")->addComponent<Silent>();
  SceneObject* shared = SceneObject::create("shared");
  shared->addComponent<FixedAndPause>();
  shared->addComponent<Updates>()->tag = "u2";
  add<Actor>("a1");
  shared->addComponent<LateOnly>();
  add<Updates>("u3");
  engine->step(0.02f);
  // The order follows the adding of components, not of their objects. LateOnly sits on the older
  // object "shared" but was added after a1, so a1.late comes first. One step of 0.02 runs
  // fixedUpdate once, ahead of the updates.
  EXPECT_EQ(calls, (std::vector<std::string>{"f.fixed", "u1.update", "u2.update", "a1.update", "u3.update", "a1.late",
                                             "l.late"}));
  calls.clear();
  engine->setApplicationPaused(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"f.pause"}));
}

TEST_F(FrameHookListTest, APassSurvivesWhatItsHooksDoToOtherComponents) {
  struct Case {
    const char* name;
    // What the first component does in its update to the second (`target`) or to the scene.
    std::function<void(Actor& self, Actor& target)> act;
    std::vector<std::string> firstFrame;
    std::vector<std::string> secondFrame;
  };
  // Undisturbed, a frame reads a.update, b.update, a.late, b.late. Disabling b or destroying it at
  // once removes both of its calls from the running frame, while destroy() lets it finish the
  // frame. A new component is left out until the next frame, even for lateUpdate.
  const Case cases[] = {
      {"adds a component: it starts next frame",
       [](Actor&, Actor&) { SceneObject::create("n")->addComponent<Updates>()->tag = "n"; },
       {"a.update", "b.update", "a.late", "b.late"},
       {"a.update", "b.update", "n.update", "a.late", "b.late"}},
      {"disables the next one",
       [](Actor&, Actor& target) { target.setEnabled(false); },
       {"a.update", "a.late"},
       {"a.update", "a.late"}},
      {"destroys the next one at once",
       [](Actor&, Actor& target) { Component::destroyImmediate(&target); },
       {"a.update", "a.late"},
       {"a.update", "a.late"}},
      {"destroys the next one at the end of the frame",
       [](Actor&, Actor& target) { Component::destroy(&target); },
       {"a.update", "b.update", "a.late", "b.late"},
       {"a.update", "a.late"}},
      {"destroys itself at once",
       [](Actor& self, Actor&) { Component::destroyImmediate(&self); },
       {"a.update", "b.update", "b.late"},
       {"b.update", "b.late"}},
      {"deactivates its own object",
       [](Actor& self, Actor&) { self.object().setActive(false); },
       {"a.update", "b.update", "b.late"},
       {"b.update", "b.late"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting first destroys the old engine before the new one is built. Assigning directly
    // would have both alive for a moment.
    engine.reset();
    engine = std::make_unique<Engine>();
    calls.clear();
    Actor* a = add<Actor>("a");
    Actor* b = add<Actor>("b");
    // Limits the action to the first frame. Repeated in the second, it would add another component
    // or touch a target that is already destroyed.
    bool once = true;
    a->act = [&, a, b] {
      if (once) c.act(*a, *b);
      once = false;
    };
    engine->step(0.02f);
    EXPECT_EQ(calls, c.firstFrame);
    calls.clear();
    // The second frame shows that the lists themselves are right afterwards, not just that the
    // running pass got through.
    engine->step(0.02f);
    EXPECT_EQ(calls, c.secondFrame);
  }
}
