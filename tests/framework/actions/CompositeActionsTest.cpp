// Sequences, spawns and repeats: durations, how children are driven, and the empty sequence.
#include "ActionTestSupport.h"

using namespace actiontest;
using engine::Vector3;

using Children = std::vector<std::shared_ptr<NSFiniteTimeAction>>;

// A sequence adds up its children's durations (0.1 + 0.3 + 0 = 0.4) and a spawn takes the longest
// (0.3). A call counts as 0, so a spawn of calls alone, or of nothing, lasts 0. No action here is
// started: duration() is known before there is a target.
TEST(CompositeDurations, FixedAtConstruction) {
  auto a = std::make_shared<NSDelayTime>(0.1f);
  auto b = std::make_shared<NSDelayTime>(0.3f);
  auto call = std::make_shared<NSCallFunc>(nullptr);
  EXPECT_FLOAT_EQ(NSSequence(Children{a, b, call}).duration(), 0.4f);
  EXPECT_FLOAT_EQ(NSSpawn(Children{a, b, call}).duration(), 0.3f);
  EXPECT_EQ(NSSpawn(Children{call}).duration(), 0.f);
  EXPECT_EQ(NSSpawn(Children{}).duration(), 0.f);
  EXPECT_FLOAT_EQ(NSRepeat(b, 3).duration(), 0.3f * 3);
  // An ease takes over the duration of what it wraps, here the spawn's 0.3.
  EXPECT_FLOAT_EQ(NSEaseSineIn(std::make_shared<NSSpawn>(Children{a, b})).duration(), 0.3f);
}

// With steps of 0.02 s the 0.3 s move finishes in step 16, not 15, because the 32-bit sum of the
// step times is still short of 0.3 after 15. The call then takes a step of its own, the 17th.
TEST_F(ActionTest, SequenceEndingInACallRunsItTheStepAfterTheMoveEnds) {
  auto* o = make("target");
  int calledAt = 0, step = 0;
  Vector3 atCall;
  TransformExtend::runActions(&o->transform(),
                              {std::make_shared<NSMoveTo>(Vector3{3, 0, 0}, 0.3f), std::make_shared<NSCallFunc>([&] {
                                 calledAt = step;
                                 atCall = o->transform().localPosition();
                               })});
  // The callback captures step by reference, so it records the number of the step it runs in.
  for (step = 1; step <= 20; ++step) steps(1);
  EXPECT_EQ(calledAt, 17);
  EXPECT_EQ(atCall, (Vector3{3, 0, 0}));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
}

TEST_F(ActionTest, EmptySequenceFinishesAtOnce) {
  auto* o = make("target");
  auto empty = std::make_shared<NSSequence>(Children{});
  EXPECT_NO_THROW(TransformExtend::runAction(&o->transform(), empty));
  // Starting an empty sequence already finishes it. One step later it is no longer counted on the
  // target.
  EXPECT_TRUE(empty->readyForDeleting());
  steps(1);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);

  // Inside another sequence it costs one step, like an instant child.
  bool called = false;
  TransformExtend::runActions(&o->transform(), {std::make_shared<NSSequence>(Children{}),
                                                std::make_shared<NSCallFunc>([&] { called = true; })});
  // Step 1 goes to the empty child and step 2 to the call, so called is still false here.
  steps(1);
  EXPECT_FALSE(called);
  steps(1);
  EXPECT_TRUE(called);
  // An empty list behaves like the empty sequence: it starts without an error and is gone after
  // one step.
  TransformExtend::runActions(&o->transform(), {});
  steps(1);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
}

// The spawn hands its own progress to its children, so a child's duration matters only for finding
// the longest. The 0.2 s move therefore takes the fade's full 0.5 s.
TEST_F(ActionTest, SpawnStretchesItsChildrenOverItsDuration) {
  auto* o = make("target");
  auto* cr = o->addComponent<FakeCanvasRenderer>();
  TransformExtend::runAction(&o->transform(),
                             std::make_shared<NSSpawn>(Children{std::make_shared<NSMoveTo>(Vector3{10, 0, 0}, 0.2f),
                                                                std::make_shared<NSFadeTo>(0.f, 0.5f)}));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 1);  // children are not scheduled
  steps(11);                                                               // 0.2 s
  // 11 steps are 0.22 s, and 0.22 / 0.5 = 0.44 of 10 units gives 4.4. At its own pace of 0.2 s the
  // move would already be at 10.
  EXPECT_NEAR(o->transform().localPosition().x, 4.4f, 1e-3f);
  steps(13);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 1);
  steps(1);  // 0.5 s
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
  EXPECT_EQ(o->transform().localPosition(), (Vector3{10, 0, 0}));
  EXPECT_EQ(cr->colour.a, 0.f);
}

// A call inside a spawn is driven on each of the spawn's steps. The 0.3 s spawn takes 16 steps, so
// the call runs 16 times and the other 14 of the 30 steps add nothing. A callback that must run
// once belongs in a sequence.
TEST_F(ActionTest, SpawnCallsAnInstantChildOnEveryStep) {
  auto* o = make("target");
  int calls = 0;
  TransformExtend::runAction(&o->transform(),
                             std::make_shared<NSSpawn>(Children{std::make_shared<NSMoveTo>(Vector3{1, 0, 0}, 0.3f),
                                                                std::make_shared<NSCallFunc>([&] { ++calls; })}));
  steps(30);
  EXPECT_EQ(calls, 16);

  // Only instant children: one step, each once.
  calls = 0;
  TransformExtend::runAction(&o->transform(),
                             std::make_shared<NSSpawn>(Children{std::make_shared<NSCallFunc>([&] { ++calls; }),
                                                                std::make_shared<NSCallFunc>([&] { ++calls; })}));
  steps(3);
  EXPECT_EQ(calls, 2);
}

// The sequence has its first child scheduled separately instead of being stepped by the spawn.
// That child runs to its end, but nothing then moves the sequence on to its second child.
TEST_F(ActionTest, SequenceInsideASpawnOnlyRunsItsFirstChild) {
  auto* o = make("target");
  bool called = false;
  TransformExtend::runAction(
      &o->transform(),
      std::make_shared<NSSpawn>(Children{std::make_shared<NSSequence>(Children{
          std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.1f), std::make_shared<NSCallFunc>([&] { called = true; })})}));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 2);  // the spawn and the sequence's first child
  // The 0.1 s move needs 6 steps, so 20 would leave ample time for the call.
  steps(20);
  EXPECT_EQ(o->transform().localPosition(), (Vector3{1, 0, 0}));
  EXPECT_FALSE(called);
}

// The repeat and its current pass are both scheduled, hence the count of 2. A 0.5 s pass takes 25
// steps and the next begins without a spare step, so three passes end on step 3 * 25 = 75.
TEST_F(ActionTest, RepeatFinishesWithItsThirdPass) {
  auto* o = make("target");
  auto repeat = std::make_shared<NSRepeat>(std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.5f), 3);
  TransformExtend::runAction(&o->transform(), repeat);
  for (int i = 0; i < 74; ++i) {
    steps(1);
    // ASSERT leaves the test at the first wrong count, so the message names the step where it
    // changed.
    ASSERT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 2) << "step " << i + 1;
  }
  steps(1);
  EXPECT_TRUE(repeat->readyForDeleting());
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
  EXPECT_EQ(o->transform().localPosition(), (Vector3{3, 0, 0}));
}

// A count of 0 still gives one pass: 6 steps, and a shift of 1.
TEST_F(ActionTest, RepeatOnceOrLessRunsOnce) {
  auto* o = make("target");
  TransformExtend::runAction(&o->transform(),
                             std::make_shared<NSRepeat>(std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.1f), 0));
  steps(6);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
  EXPECT_EQ(o->transform().localPosition(), (Vector3{1, 0, 0}));
}

TEST_F(ActionTest, RepeatForeverPulsesWithoutGapsUntilStopped) {
  auto* o = make("target");
  auto inner = std::make_shared<NSSequence>(
      Children{std::make_shared<NSScaleTo>(2.f, 0.1f), std::make_shared<NSScaleTo>(1.f, 0.1f)});
  TransformExtend::runAction(&o->transform(), std::make_shared<NSRepeatForever>(inner));
  steps(6);
  EXPECT_EQ(o->transform().localScale(), (Vector3{2, 2, 2}));
  steps(6);
  EXPECT_EQ(o->transform().localScale(), (Vector3{1, 1, 1}));
  // The restart happens in the pass the inner sequence finished: the next pulse peaks 6 steps later.
  steps(6);
  EXPECT_EQ(o->transform().localScale(), (Vector3{2, 2, 2}));
  // The three are the repeat, the sequence and the scale that is running now.
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 3);
  steps(2);
  TransformExtend::stopAllAction(&o->transform());
  // Two steps into the shrinking half, the scale lies between 2 and 1. Stopping must leave it
  // there, neither finishing nor undoing the pulse, so the value is read back and compared later.
  Vector3 at = o->transform().localScale();
  steps(30);
  EXPECT_EQ(o->transform().localScale(), at);
  // Looks at the whole manager, not just this target, so a nested action left behind would show
  // up.
  EXPECT_EQ(TransformExtend::actionManager().actionCount(), 0u);
}

// Starting a parent also starts its child within the runAction call, so the fade's exception
// passes through the parent to the caller. If the parent stayed registered, the manager would go
// on driving an action whose child never started.
TEST_F(ActionTest, CompositeWhoseChildCannotStartIsNotLeftScheduled) {
  auto* o = make("plain");  // no canvas renderer: a fade cannot start on it
  engine::Transform* t = &o->transform();
  auto fade = [] { return std::make_shared<NSFadeTo>(0.f, 0.1f); };
  // Holds factories rather than actions, so each case gets a new parent and a new fade.
  const std::vector<std::pair<const char*, std::function<std::shared_ptr<NSAction>()>>> parents = {
      {"sequence", [&] { return std::make_shared<NSSequence>(Children{fade()}); }},
      {"spawn",
       [&] {
         // One child that cannot start is enough to refuse the spawn, even beside a move that can.
         return std::make_shared<NSSpawn>(Children{std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.1f), fade()});
       }},
      {"repeat", [&] { return std::make_shared<NSRepeat>(fade(), 2); }},
      {"repeat forever", [&] { return std::make_shared<NSRepeatForever>(fade()); }},
      {"ease", [&] { return std::make_shared<NSEaseSineIn>(fade()); }},
  };
  for (auto& [name, makeParent] : parents) {
    EXPECT_THROW(TransformExtend::runAction(t, makeParent()), std::runtime_error) << name;
    EXPECT_EQ(TransformExtend::numberOfRunningActions(t), 0) << name;
  }
}
