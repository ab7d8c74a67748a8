// The scheduler stepping 10,000 running actions: moves, fades, sequences and
// eases, some of them pulsing (restarting children every few steps).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"

namespace {

// The target of the fade actions. Alpha and colour share one field, so a change made through
// setAlpha also shows in color().
class BenchCanvasRenderer : public engine::Component, public NSCanvasRendererAccess {
 public:
  float alpha() const override { return c.a; }
  void setAlpha(float a) override { c.a = a; }
  engine::Color color() const override { return c; }
  void setColor(engine::Color v) override { c = v; }
  engine::Color c;
};

using Children = std::vector<std::shared_ptr<NSFiniteTimeAction>>;
constexpr float kLong = 1.0e6f;  // long enough that nothing ends during the run

// Gives one object one of five kinds of action, chosen by its index, so consecutive indices spread
// the kinds evenly. Only case 4 depends on pulsing.
void startMix(engine::SceneObject* o, int i, bool pulsing) {
  engine::Transform* t = &o->transform();
  switch (i % 5) {
    case 0: TransformExtend::runAction(t, std::make_shared<NSMoveBy>(engine::Vector3{1, 2, 0}, kLong)); break;
    case 1:
      o->addComponent<BenchCanvasRenderer>();
      TransformExtend::runAction(t, std::make_shared<NSFadeTo>(0.f, kLong));
      break;
    case 2:  // a sequence and its running child: two entries
      TransformExtend::runActions(
          t, {std::make_shared<NSMoveTo>(engine::Vector3{5, 0, 0}, kLong), std::make_shared<NSCallFunc>([] {})});
      break;
    case 3:
      TransformExtend::runAction(t, std::make_shared<NSEaseSineOut>(std::make_shared<NSScaleTo>(2.f, kLong)));
      break;
    case 4:
      // Each scale lasts 0.1 s, which is 5 steps of 0.02 s, so the sequence moves to its other
      // child at that pace and starts over after about 10 steps.
      if (pulsing) {  // restarts a child every 5 steps
        TransformExtend::runAction(
            t, std::make_shared<NSRepeatForever>(std::make_shared<NSSequence>(
                   Children{std::make_shared<NSScaleTo>(1.2f, 0.1f), std::make_shared<NSScaleTo>(1.f, 0.1f)})));
      } else {
        TransformExtend::runAction(t, std::make_shared<NSEaseBackOut>(std::make_shared<NSRotateBy>(90.f, kLong)));
      }
      break;
  }
}

// Takes the wanted number of actions from range(0) and the pulsing switch from range(1). Building
// the objects and the first engine step stay outside the timed loop.
void schedulerStep(benchmark::State& state) {
  engine::Engine engine;
  engine.setFixedDeltaTime(0.02f);
  const bool pulsing = state.range(1) != 0;
  NSActionManager& am = TransformExtend::actionManager();
  // The loop is bounded by the manager's count and not by the number of objects, because a
  // sequence takes two entries. The final count can therefore pass the target.
  for (int i = 0; am.actionCount() < static_cast<size_t>(state.range(0)); ++i)
    startMix(engine::SceneObject::create("t"), i, pulsing);
  engine.step(0.02f);  // the scheduler starts and takes its first pass
  // Read after the first pass, so the per-action figure divides by what the manager really holds
  // by then.
  const double actions = static_cast<double>(am.actionCount());
  // Calls the manager directly, which leaves the rest of an engine step out of the measurement.
  for (auto _ : state) am.stepActions(0.02f);
  state.counters["actions"] = actions;
  // The two flags together turn the count into time per action: 10,000 actions stepped in 200
  // microseconds give 20 nanoseconds each.
  state.counters["per_action"] =
      benchmark::Counter(actions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(schedulerStep)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);
