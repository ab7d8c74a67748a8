// The scheduler's pass order and timing rules, counted in fixed steps of 0.02 s
// (32-bit sums: 0.1 s is reached after 6 steps, 0.3 s after 16, 0.5 s after 25).
#include <functional>
#include <stdexcept>
#include <thread>

#include "ActionTestSupport.h"
#include "engine/core/Log.h"

using namespace actiontest;
using engine::Vector3;

namespace {

// Checks in which fixed step an action advances, ends or is dropped, and what happens to it on a
// pause, a stop, a destroyed target or a throwing callback. The tests schedule actions through
// TransformExtend, whose manager is the one shared NSActionManager, then run passes with steps()
// and read back positions, elapsed times and counts. A running sequence is scheduled beside its
// current child, so it counts as two. When a child ends, the next one is first advanced a pass
// later, which is where the extra step in the expected numbers comes from.
struct TimingCase {
  const char* name;
  // Starts the tree on `t`; sets `done` when the observed event happens.
  std::function<void(engine::Transform* t, bool& done)> start;
  int steps;  // the fixed step (counted from 1 after the start) in which it happens
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of TimingCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

// Naming the element type lets a braced list mix pointers to different action classes; each
// converts to the base pointer as the list is built.
std::vector<std::shared_ptr<NSFiniteTimeAction>> seq(std::initializer_list<std::shared_ptr<NSFiniteTimeAction>> l) {
  return l;
}

// In a sequence of intervals the expected step is the sum of the children's own step counts, plus
// one for the callback that ends it.
const TimingCase kTimingCases[] = {
    {"CallByDelayZero",
     [](engine::Transform* t, bool& d) {
       // A delay of zero still uses up a step: it ends in step 1 and the callback runs in step 2.
       TransformExtend::callByDelay(
           t, [&d] { d = true; }, 0.f);
     },
     2},
    {"CallByDelayTenth",
     [](engine::Transform* t, bool& d) {
       // Five steps of 0.02 s fall just short of 0.1 in 32-bit sums, so the delay ends in step 6
       // and the callback follows in step 7.
       TransformExtend::callByDelay(
           t, [&d] { d = true; }, 0.1f);
     },
     7},
    {"CallFuncAlone",
     [](engine::Transform* t, bool& d) {
       // With nothing before it, an instant action runs in the first pass after it was scheduled.
       TransformExtend::runAction(t, std::make_shared<NSCallFunc>([&d] { d = true; }));
     },
     1},
    {"MoveThenCall",
     [](engine::Transform* t, bool& d) {
       // The move ends in step 16 and the callback gets the next step, 17.
       TransformExtend::runActions(t, seq({std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.3f),
                                           std::make_shared<NSCallFunc>([&d] { d = true; })}));
     },
     17},
    {"TwoIntervalsThenCall",
     [](engine::Transform* t, bool& d) {
       // Time left over when a child ends is not passed on: the first delay ends at about 0.12 s
       // in step 6, and the second still needs its full 16 steps, so the callback comes in step
       // 23.
       TransformExtend::runActions(t, seq({std::make_shared<NSDelayTime>(0.1f), std::make_shared<NSDelayTime>(0.3f),
                                           std::make_shared<NSCallFunc>([&d] { d = true; })}));
     },
     6 + 16 + 1},
    {"TwoInstantsThenCall",
     [](engine::Transform* t, bool& d) {
       // Instant actions in a sequence are not run together; show, hide and the callback take
       // steps 1, 2 and 3.
       TransformExtend::runActions(t, seq({std::make_shared<NSShow>(), std::make_shared<NSHide>(),
                                           std::make_shared<NSCallFunc>([&d] { d = true; })}));
     },
     3},
    {"RepeatThreeHalfSecondsThenCall",
     [](engine::Transform* t, bool& d) {
       // A new round starts counting without an idle step in between: three rounds of 25 steps end
       // in step 75 and the callback runs in step 76.
       TransformExtend::runActions(t, seq({std::make_shared<NSRepeat>(std::make_shared<NSDelayTime>(0.5f), 3),
                                           std::make_shared<NSCallFunc>([&d] { d = true; })}));
     },
     3 * 25 + 1},
    {"SpawnStretchedThenCall",
     [](engine::Transform* t, bool& d) {
       // The spawn lasts as long as its longest child. The 0.2 s move does not end it early; the
       // 0.5 s delay does so in step 25, and the callback follows in step 26.
       TransformExtend::runActions(
           t, seq({std::make_shared<NSSpawn>(
                       seq({std::make_shared<NSMoveTo>(Vector3{5, 0, 0}, 0.2f), std::make_shared<NSDelayTime>(0.5f)})),
                   std::make_shared<NSCallFunc>([&d] { d = true; })}));
     },
     25 + 1},
    {"ZeroDurationThenCall",
     [](engine::Transform* t, bool& d) {
       // A move of zero length behaves like the zero delay, taking one step before the callback.
       TransformExtend::runActions(t, seq({std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.f),
                                           std::make_shared<NSCallFunc>([&d] { d = true; })}));
     },
     2},
    {"EaseThenCall",
     [](engine::Transform* t, bool& d) {
       // Easing changes the course of the move but not its length, so the count is the same as for
       // a plain 0.1 s: 6 + 1.
       TransformExtend::runActions(
           t, seq({std::make_shared<NSEaseSineOut>(std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.1f)),
                   std::make_shared<NSCallFunc>([&d] { d = true; })}));
     },
     7},
};

class TimingTable : public ActionTest, public ::testing::WithParamInterface<TimingCase> {};

}  // namespace

TEST_P(TimingTable, HappensInTheExpectedFixedStep) {
  const TimingCase& c = GetParam();
  auto* o = make("target");
  bool done = false;
  // The scheduled callback keeps a reference to `done`, so the variable has to outlive the
  // stepping below.
  c.start(&o->transform(), done);
  int happened = 0;
  // Runs one step at a time to learn the exact step. The five spare steps let a late event be
  // reported with its real number; one that does not come at all leaves 0.
  for (int i = 1; i <= c.steps + 5 && !happened; ++i) {
    steps(1);
    if (done) happened = i;
  }
  EXPECT_EQ(happened, c.steps);
}

// The row's name becomes part of the test's name, so names must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Steps, TimingTable, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, ActionFinishesAndLeavesTheListInTheStepItReachesItsEnd) {
  auto* o = make("target");
  TransformExtend::runAction(&o->transform(), std::make_shared<NSMoveBy>(Vector3{10, 0, 0}, 0.1f));
  // After five steps the 32-bit sum is still a little below 0.1, so the move must still be listed;
  // the sixth step ends it and removes it in the same pass.
  steps(5);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 1);
  steps(1);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
  // The exact comparison holds the move to landing on its end value, although 0.12 s have been
  // summed for a 0.1 s action.
  EXPECT_EQ(o->transform().localPosition(), (Vector3{10, 0, 0}));
}

TEST_F(ActionTest, ActionStartedDuringAPassIsFirstAdvancedInTheNextPass) {
  auto* o = make("target");
  auto move = std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 1.f);
  // The callback schedules `move` while the pass is under way. The pass runs backwards through the
  // list, so an action added at the end is not met until the next pass.
  TransformExtend::runAction(&o->transform(),
                             std::make_shared<NSCallFunc>([&] { TransformExtend::runAction(&o->transform(), move); }));
  steps(1);
  // Scheduled but not advanced: the elapsed time is still exactly zero although a pass has gone
  // by.
  EXPECT_EQ(move->elapsed(), 0.f);
  EXPECT_TRUE(TransformExtend::actionManager().containAction(move.get()));
  steps(1);
  EXPECT_FLOAT_EQ(move->elapsed(), kStep);
}

TEST_F(ActionTest, SchedulerLivesOnAPersistentObject) {
  auto* o = make("target");
  // The count itself is not used; the call makes use of the scheduler before its holder is looked
  // up by name.
  TransformExtend::numberOfRunningActions(&o->transform());
  engine::SceneObject* holder = engine::SceneObject::find("_NSActionManager");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->survivesLoad());
  EXPECT_EQ(holder->getComponent<NSActionManager>(), NSActionManager::sharedActionManager());
  EXPECT_EQ(&TransformExtend::actionManager(), NSActionManager::sharedActionManager());
}

TEST_F(ActionTest, SecondSharedSchedulerIsRefused) {
  // The shared scheduler is obtained first, so that the attempt below is a second one and has
  // something to clash with.
  NSActionManager& first = TransformExtend::actionManager();
  auto* other = make("other")->addComponent<NSActionManager>();
  try {
    NSActionManager::setSharedActionManager(other);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "NSActionManager::setSharedActionManager set shared action manager times > 0");
  }
  // The refused call must leave the first scheduler in place.
  EXPECT_EQ(NSActionManager::sharedActionManager(), &first);
}

TEST_F(ActionTest, PausedWhileOwnFlagIsOffButNotWhenOnlyAParentIs) {
  auto* parent = make("parent");
  auto* child = make("child", &parent->transform());
  auto* self = make("self");
  TransformExtend::runAction(&child->transform(), std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 1.f));
  TransformExtend::runAction(&self->transform(), std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 1.f));
  // Both moves have now had 10 of the 51 steps this test reckons for 1 s and stand at about 0.2.
  steps(10);
  Vector3 selfAt = self->transform().localPosition();
  self->setActive(false);
  parent->setActive(false);
  steps(10);
  EXPECT_EQ(self->transform().localPosition(), selfAt);
  // The child has moved for 20 steps by now, to about 0.4, while the other stands where it was
  // paused.
  EXPECT_GT(child->transform().localPosition().x, selfAt.x);  // its parent's state is not consulted
  self->setActive(true);
  steps(1);
  EXPECT_GT(self->transform().localPosition().x, selfAt.x);
  // The paused steps were not counted: it ends 10 steps later than the child.
  steps(51 - 11 - 10);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&child->transform()), 0);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&self->transform()), 1);
  steps(10);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&self->transform()), 0);
  EXPECT_EQ(self->transform().localPosition(), (Vector3{1, 0, 0}));
}

TEST_F(ActionTest, SequencePausesWithItsChildAndResumes) {
  auto* o = make("target");
  bool called = false;
  TransformExtend::runActions(&o->transform(), {std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.3f),
                                                std::make_shared<NSCallFunc>([&] { called = true; })});
  // Half of the 16 steps that the 0.3 s move needs.
  steps(8);
  o->setActive(false);
  steps(30);
  EXPECT_FALSE(called);
  // Pausing keeps both the sequence and its child scheduled; they are only passed over.
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 2);
  o->setActive(true);
  // These are steps 9 to 16 of the move, which ends it; the callback is due one step later, in the
  // 17th step that counts.
  steps(8);
  EXPECT_FALSE(called);
  steps(1);
  EXPECT_TRUE(called);
}

TEST_F(ActionTest, DestroyedTargetIsDroppedWithoutItsEndCallback) {
  auto* o = make("target");
  bool called = false;
  TransformExtend::runActions(
      &o->transform(), {std::make_shared<NSDelayTime>(0.1f), std::make_shared<NSCallFunc>([&] { called = true; })});
  steps(2);
  NSActionManager& am = TransformExtend::actionManager();
  // The sequence and its current delay.
  EXPECT_EQ(am.actionCount(), 2u);
  engine::SceneObject::destroy(o);
  steps(1);  // destroyed at the end of this frame
  steps(1);  // dropped in the next pass
  EXPECT_EQ(am.actionCount(), 0u);
  // More than the 7 steps the sequence would have needed, so a callback that was merely late would
  // show up here.
  steps(20);
  EXPECT_FALSE(called);
}

TEST_F(ActionTest, ImmediateDestroyFromACallbackDropsTheRestInTheNextPass) {
  auto* o = make("target");
  auto* other = make("other");
  int calls = 0;
  // The target is gone while its own callback is still running and the pass is not over. The
  // second callback of the sequence must not run, so `calls` stays at 1.
  TransformExtend::runActions(&o->transform(), {std::make_shared<NSCallFunc>([&] {
                                                  ++calls;
                                                  engine::SceneObject::destroyImmediate(o);
                                                }),
                                                std::make_shared<NSCallFunc>([&] { ++calls; })});
  TransformExtend::runAction(&other->transform(), std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 1.f));
  steps(3);
  EXPECT_EQ(calls, 1);
  // Only the move on the other object is left.
  EXPECT_EQ(TransformExtend::actionManager().actionCount(), 1u);
}

TEST_F(ActionTest, FailingActionIsLoggedAndDroppedWhileOthersGoOn) {
  engine::LogCapture log;
  auto* older = make("older");
  auto* faulty = make("faulty");
  auto* younger = make("younger");
  // The order of scheduling matters: the pass runs backwards, so it meets younger, faulty, then
  // older. Only an action scheduled before the faulty one can show that the pass went on after the
  // exception.
  TransformExtend::runAction(&older->transform(), std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.1f));
  int failures = 0;
  auto bad = std::make_shared<NSCallFunc>([&] {
    ++failures;
    throw std::runtime_error("broken callback");
  });
  TransformExtend::runAction(&faulty->transform(), bad);
  TransformExtend::runAction(&younger->transform(), std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.1f));
  steps(1);
  EXPECT_EQ(failures, 1);
  // The logged error has to name the action's class, the target and the exception's message.
  EXPECT_TRUE(log.contains("NSCallFunc", engine::LogLevel::Error));
  EXPECT_TRUE(log.contains("\"faulty\"", engine::LogLevel::Error));
  EXPECT_TRUE(log.contains("broken callback", engine::LogLevel::Error));
  EXPECT_FALSE(TransformExtend::actionManager().containAction(bad.get()));
  // The older action (below the faulty one in the list) was advanced in that same pass.
  EXPECT_FLOAT_EQ(older->transform().localPosition().x, younger->transform().localPosition().x);
  EXPECT_GT(older->transform().localPosition().x, 0.f);
  steps(10);
  // A dropped action is not tried again in later passes.
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(older->transform().localPosition(), (Vector3{1, 0, 0}));
}

TEST_F(ActionTest, LaterChildThatFailsToStartDropsOnlyItsSequence) {
  engine::LogCapture log;
  auto* o = make("plain");  // no canvas renderer: the fade cannot start
  TransformExtend::runActions(&o->transform(),
                              {std::make_shared<NSDelayTime>(0.f), std::make_shared<NSFadeTo>(0.f, 0.1f)});
  // One step is enough: the zero delay ends in it, and the sequence starts the fade in that same
  // pass, where the start fails. The error is logged instead of reaching this test.
  steps(1);
  EXPECT_TRUE(log.contains("NSFadeTo::startWithTarget can not found CanvasRenderer!!", engine::LogLevel::Error));
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
}

TEST_F(ActionTest, StopAllActionLeavesThePropertyWhereItStands) {
  auto* o = make("target");
  bool called = false;
  TransformExtend::runActions(&o->transform(), {std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.3f),
                                                std::make_shared<NSCallFunc>([&] { called = true; })});
  // After 8 steps 0.16 of the 0.3 s have passed, so the move stands at about 0.53, strictly
  // between its two ends.
  steps(8);
  Vector3 at = o->transform().localPosition();
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 2);  // the sequence and its child
  TransformExtend::stopAllAction(&o->transform());
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
  steps(30);
  EXPECT_EQ(o->transform().localPosition(), at);
  EXPECT_GT(at.x, 0.f);
  EXPECT_LT(at.x, 1.f);
  EXPECT_FALSE(called);
}

TEST_F(ActionTest, StopActionOnASequenceLetsTheCurrentChildFinish) {
  auto* o = make("target");
  bool called = false;
  auto s = std::make_shared<NSSequence>(std::vector<std::shared_ptr<NSFiniteTimeAction>>{
      std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.3f), std::make_shared<NSCallFunc>([&] { called = true; })});
  TransformExtend::runAction(&o->transform(), s);
  steps(4);
  // Removes the sequence itself but not the child it had already scheduled. The count drops from
  // two to one and the sequence is not marked as finished.
  TransformExtend::stopAction(&o->transform(), s);
  EXPECT_FALSE(s->readyForDeleting());
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 1);
  steps(30);
  // The remaining child runs to its end, but no sequence is left to start the callback after it.
  EXPECT_EQ(o->transform().localPosition(), (Vector3{1, 0, 0}));
  EXPECT_FALSE(called);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 0);
}

TEST_F(ActionTest, TagLookupsFindTheFirstScheduledMatch) {
  auto* o = make("target");
  auto* p = make("other");
  auto a = std::make_shared<NSDelayTime>(1.f);
  auto b = std::make_shared<NSDelayTime>(1.f);
  auto c = std::make_shared<NSDelayTime>(1.f);
  a->tag = 7;
  b->tag = 7;
  c->tag = 7;
  // Scheduled first and with the same tag, but on another object: a lookup that ignored the target
  // would return this one.
  TransformExtend::runAction(&p->transform(), c);
  TransformExtend::runAction(&o->transform(), a);
  TransformExtend::runAction(&o->transform(), b);
  EXPECT_EQ(TransformExtend::getActionByTag(&o->transform(), 7), a);
  EXPECT_EQ(TransformExtend::getActionByTag(&o->transform(), 8), nullptr);
  // Removes a single match, so the next lookup finds `b`.
  TransformExtend::stopActionByTag(&o->transform(), 7);
  EXPECT_EQ(TransformExtend::getActionByTag(&o->transform(), 7), b);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&o->transform()), 1);
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&p->transform()), 1);
  // A null target is accepted here; the action is found by its pointer alone.
  TransformExtend::stopAction(nullptr, c);
  TransformExtend::stopAction(nullptr, c);  // not scheduled any more: nothing happens
  EXPECT_EQ(TransformExtend::numberOfRunningActions(&p->transform()), 0);
}

TEST_F(ActionTest, StoppedActionCanBeStartedAgainFromScratch) {
  auto* o = make("target");
  auto move = std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 0.1f);
  TransformExtend::runAction(&o->transform(), move);
  steps(3);
  TransformExtend::stopAction(&o->transform(), move);
  TransformExtend::runAction(&o->transform(), move);
  // Starting again resets the elapsed time at once, before a pass has run.
  EXPECT_EQ(move->elapsed(), 0.f);
  // The move by 1 takes its start from the position at the restart, so six more steps lead from
  // 0.6 to 1.6.
  steps(6);
  EXPECT_TRUE(move->readyForDeleting());
  // Started again from where it was stopped (0.6), with its elapsed time reset.
  EXPECT_FLOAT_EQ(o->transform().localPosition().x, 1.6f);
}

TEST_F(ActionTest, UseOffTheMainThreadIsRefused) {
  auto* o = make("target");
  // Fetched here so that AddAction is the call made on the worker thread.
  NSActionManager& am = TransformExtend::actionManager();
  std::string error;
  std::thread worker([&] {
    // The exception has to be caught inside the thread, since one that leaves a thread's function
    // ends the program. The text is read only after join().
    try {
      am.AddAction(std::make_shared<NSDelayTime>(1.f));
    } catch (const std::logic_error& e) {
      error = e.what();
    }
  });
  worker.join();
  EXPECT_EQ(error, "NSActionManager::AddAction called off the main thread");
  EXPECT_EQ(am.actionCount(), 0u);
  (void)o;
}

TEST_F(ActionTest, ActionNotHeldBySharedPointerIsRefused) {
  auto* o = make("target");
  NSDelayTime onStack(1.f);
  // The type matters: std::bad_weak_ptr, which the standard library throws when no shared pointer
  // owns an object, is not a std::logic_error and would fail this test.
  EXPECT_THROW(onStack.startWithTarget(&o->transform()), std::logic_error);
}

namespace {

// A pass over [earlier, move, count, stopper, later]: `stopper` stops one of the others (or
// several) from its callback; every action the pass has still to visit is advanced once.
struct RemovalCase {
  const char* name;
  const char* stops;  // "earlier", "later" or "own target" (stopper, move and count share it)
  float moveX;        // where the 1 s move by 1 stands after the pass
  int counts;         // how often the instant callback ran
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

// The pass visits later, stopper, count, move, earlier. Stopping `earlier` or `later` leaves
// `move` and `count` to run, so the move stands at one step, 0.02. Stopping the own target removes
// both before their turn, hence 0 and 0.
const RemovalCase kRemovalCases[] = {
    {"EarlierAction", "earlier", kStep, 1},
    {"LaterAction", "later", kStep, 1},
    {"EveryActionOfItsOwnTarget", "own target", 0.f, 0},
};

class RemovalDuringPass : public ActionTest, public ::testing::WithParamInterface<RemovalCase> {};

}  // namespace

TEST_P(RemovalDuringPass, AdvancesEveryOtherActionExactlyOnce) {
  const RemovalCase& c = GetParam();
  auto* own = make("own");
  auto* other = make("other");
  auto earlier = std::make_shared<NSDelayTime>(1.f);
  auto move = std::make_shared<NSMoveBy>(Vector3{1, 0, 0}, 1.f);
  int counts = 0;
  auto count = std::make_shared<NSCallFunc>([&] { ++counts; });
  std::shared_ptr<NSDelayTime> later = std::make_shared<NSDelayTime>(1.f);
  // Held as a std::string so that the comparisons in the callback compare text and not pointers.
  const std::string stops = c.stops;
  auto stopper = std::make_shared<NSCallFunc>([&] {
    if (stops == "earlier") TransformExtend::stopAction(&other->transform(), earlier);
    if (stops == "later") TransformExtend::stopAction(&other->transform(), later);
    if (stops == "own target") TransformExtend::stopAllAction(&own->transform());
  });
  TransformExtend::runAction(&other->transform(), earlier);
  // Stepped after the stopper (the pass runs backwards), unless the stopper takes them away first.
  TransformExtend::runAction(&own->transform(), move);
  TransformExtend::runAction(&own->transform(), count);
  TransformExtend::runAction(&own->transform(), stopper);
  TransformExtend::runAction(&other->transform(), later);
  steps(1);
  EXPECT_FLOAT_EQ(own->transform().localPosition().x, c.moveX);
  EXPECT_EQ(counts, c.counts);
  const bool earlierStopped = stops == "earlier";
  // The stopper removes `earlier` before the pass gets to it, so in that case it has not been
  // advanced at all.
  EXPECT_FLOAT_EQ(earlier->elapsed(), earlierStopped ? 0.f : kStep);
  EXPECT_FLOAT_EQ(later->elapsed(), kStep);  // stepped before the stopper ran
  NSActionManager& am = TransformExtend::actionManager();
  EXPECT_EQ(am.containAction(earlier.get()), !earlierStopped);
  EXPECT_EQ(am.containAction(later.get()), stops != "later");
  EXPECT_FALSE(am.containAction(stopper.get()));
  // Left are `move` and `later`, or `earlier` and `move`, or `earlier` and `later`, depending on
  // the row.
  EXPECT_EQ(am.actionCount(), 2u);  // the callbacks finished, one action was stopped (or three)
  // The next pass goes on from there, one step each.
  steps(1);
  // A slip in the position after a removal would show here as a skipped or doubled step; expected
  // is 0.04, or still 0 if the move was stopped.
  EXPECT_FLOAT_EQ(own->transform().localPosition().x, c.moveX == 0.f ? 0.f : 2 * kStep);
  EXPECT_EQ(counts, c.counts);
}

INSTANTIATE_TEST_SUITE_P(Stops, RemovalDuringPass, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& info) { return std::string(info.param.name); });
