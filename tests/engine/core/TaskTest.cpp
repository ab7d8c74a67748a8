/*
 * Drives coroutine tasks owned by a component through frames of 0.1 s and checks when each one
 * resumes, ends or is dropped. `startTask` runs a task up to its first wait; after that,
 * `engine.runFrames` resumes it when its wait is over. Tasks report by appending to the fixture's
 * `log`, which they hold by reference. A task's life is tied to its component, so disabling or
 * destroying the owner ends it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {
struct Host : Component {};

struct TaskTest : ::testing::Test {
  Engine engine;
  // Members initialise in order of declaration, so `engine` already exists when this object is
  // created.
  Host* host = SceneObject::create("host")->addComponent<Host>();
  std::vector<std::string> log;
  void frames(int n, float dt = 0.1f) { engine.runFrames(n, dt); }
};

Task waitsFrames(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await nextFrame();
  log.push_back("frame1");
  co_await nextFrame();
  log.push_back("frame2");
}

Task waitsSeconds(std::vector<std::string>& log, float s) {
  co_await waitSeconds(s);
  // Keeps three characters of the time, so 0.400000 is logged as "0.4".
  log.push_back("after " + std::to_string(Time::time()).substr(0, 3));
}
}  // namespace

TEST_F(TaskTest, RunsAtOnceUntilItsFirstWaitThenOnceAFrame) {
  auto t = host->startTask(waitsFrames(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  frames(1);
  EXPECT_EQ(log.back(), "frame1");
  frames(1);
  EXPECT_EQ(log.back(), "frame2");
  EXPECT_TRUE(t.done());
}

TEST_F(TaskTest, WaitSecondsCountsGameTime) {
  host->startTask(waitsSeconds(log, 0.35f));
  frames(3);  // 0.3 s
  EXPECT_TRUE(log.empty());
  frames(1);  // 0.4 s
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "after 0.4");

  // At half speed the same wait takes twice the frames.
  log.clear();
  // Each 0.1 s frame now adds 0.05 s of game time, so a 0.2 s wait needs four frames.
  engine.setTimeScale(0.5f);
  host->startTask(waitsSeconds(log, 0.2f));
  frames(3);
  EXPECT_TRUE(log.empty());
  frames(1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TaskTest, WaitUntilAndEndOfFrame) {
  bool flag = false;
  // The task's data comes in as parameters instead of captures. Parameters are kept in the
  // coroutine frame, whereas captures would live in the lambda object, which is gone once this
  // statement ends.
  auto t = host->startTask([](bool& f, std::vector<std::string>& l) -> Task {
    co_await waitUntil([&] { return f; });
    l.push_back("flag");
    co_await endOfFrame();
    l.push_back("eof");
  }(flag, log));
  frames(5);
  EXPECT_TRUE(log.empty());
  flag = true;
  int drawn = 0;
  engine.addHook(Engine::Hook::Draw, [&] { drawn = static_cast<int>(log.size()); });
  frames(1);
  EXPECT_EQ(drawn, 1);  // "flag" before drawing, "eof" after
  EXPECT_EQ(log, (std::vector<std::string>{"flag", "eof"}));
  EXPECT_TRUE(t.done());
}

TEST_F(TaskTest, EndsWhenItsComponentIsDisabledOrDestroyed) {
  auto t1 = host->startTask(waitsFrames(log));
  host->setEnabled(false);
  frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  EXPECT_TRUE(t1.done());
  host->setEnabled(true);

  log.clear();
  auto t2 = host->startTask(waitsFrames(log));
  host->object().setActive(false);
  frames(2);
  host->object().setActive(true);
  frames(2);
  // Switching the object back on doesn't revive the task, so "begin" stays the only entry.
  EXPECT_EQ(log.size(), 1u);

  log.clear();
  host->startTask(waitsFrames(log));
  SceneObject::destroy(&host->object());
  frames(3);
  // The destroy is deferred: the task still has its turn in that frame.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(engine.taskCount(), 0u);
}

TEST_F(TaskTest, ExceptionIsLoggedWithOwnerAndEndsOnlyThatTask) {
  LogCapture cap;
  auto bad = host->startTask([]() -> Task {
    co_await nextFrame();
    // Thrown after a wait, so it surfaces inside the engine's frame and not in `startTask`.
    throw std::runtime_error("boom");
  }());
  auto good = host->startTask(waitsFrames(log));
  frames(3);
  EXPECT_TRUE(bad.done());
  EXPECT_TRUE(cap.contains("host", LogLevel::Error));
  EXPECT_TRUE(cap.contains("boom", LogLevel::Error));
  EXPECT_EQ(log.back(), "frame2");
}

TEST_F(TaskTest, AwaitsAnotherTask) {
  auto t = host->startTask([](std::vector<std::string>& l) -> Task {
    // The child starts at once within the parent, so "begin" is logged before any frame has run.
    co_await waitsFrames(l);
    l.push_back("parent");
  }(log));
  frames(2);
  // The parent goes on in the frame its child ends.
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame1", "frame2", "parent"}));
  EXPECT_TRUE(t.done());

  log.clear();
  auto inner = host->startTask(waitsFrames(log));
  host->startTask([](TaskHandle h, std::vector<std::string>& l) -> Task {
    // Waits on a task that was started separately, through its handle, instead of running a child
    // of its own.
    co_await waitFor(h);
    l.push_back("waited");
  }(inner, log));
  frames(3);
  EXPECT_EQ(log.back(), "waited");
}

TEST_F(TaskTest, TaskStoppedFromInsideItself) {
  auto t = host->startTask([](Host* h, std::vector<std::string>& l) -> Task {
    co_await nextFrame();
    h->setEnabled(false);  // ends this very task; it must not run on
    // Still runs, because a coroutine can only be dropped where it suspends. The next `co_await`
    // is where it ends for good.
    l.push_back("after-disable");
    co_await nextFrame();
    l.push_back("never");
  }(host, log));
  frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"after-disable"}));
  EXPECT_TRUE(t.done());
}

TEST_F(TaskTest, NamedDelayedCalls) {
  int a = 0, b = 0;
  host->invoke("a", 0.25f, [&] { ++a; });
  host->invoke("b", 0.25f, [&] { ++b; });
  EXPECT_TRUE(host->isInvoking("a"));
  host->cancelInvoke("b");
  frames(2);
  EXPECT_EQ(a, 0);
  // The third frame brings the time to 0.3 s, the first point past the 0.25 s delay.
  frames(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(host->isInvoking("a"));
}

TEST_F(TaskTest, WaitPredicateKeepsWhatItCaptures) {
  auto flag = std::make_shared<int>(0);
  auto t = host->startTask([](std::shared_ptr<int> f, std::vector<std::string>& l) -> Task {
    // The predicate owns a share of the flag, so the value stays alive for as long as the wait
    // needs it.
    auto ready = [f] { return *f == 1; };
    co_await waitUntil(ready);
    l.push_back("seen");
  }(flag, log));
  frames(2);
  *flag = 1;
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"seen"}));
  EXPECT_TRUE(t.done());
}

namespace {
// Takes its text by value, so the coroutine frame owns a copy that stays valid after the wait,
// even when the caller passed a temporary.
Task takesText(std::string text, std::vector<std::string>& l) {
  co_await nextFrame();
  l.push_back(text);
}
Task takesShared(std::shared_ptr<int> p, std::vector<std::string>& l) {
  co_await nextFrame();
  l.push_back(std::to_string(*p));
}
}  // namespace

TEST_F(TaskTest, ChildArgumentsThatAreTemporaries) {
  auto keep = std::make_shared<int>(7);
  auto t = host->startTask([](std::shared_ptr<int> k, std::vector<std::string>& l) -> Task {
    co_await takesText(std::string(100, 'x'), l);
    co_await takesShared(std::shared_ptr<int>(k), l);
    co_await takesShared(std::make_shared<int>(3), l);
  }(keep, log));
  frames(5);
  EXPECT_EQ(log.size(), 3u);
  // Only the test's own pointer is left, so each coroutine frame released its copy exactly once. A
  // leaked frame would leave the count higher.
  EXPECT_EQ(keep.use_count(), 1);
}
