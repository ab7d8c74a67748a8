// One headless frame of a scene the size of a board-game screen: 500 objects,
// 300 components with per-frame calls, 50 running tasks.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {
struct Spinner : Component {
  float angle = 0.f;
  void update() override {
    angle += Time::deltaTime() * 90.f;
    transform().setLocalEulerAngles({0.f, 0.f, angle});
  }
};

struct Ticker : Component {};

Task tick(int& counter) {
  for (;;) {
    co_await nextFrame();
    ++counter;
  }
}

void BM_HeadlessFrame(benchmark::State& state) {
  Engine engine;
  auto* root = SceneObject::create("Canvas");
  std::vector<SceneObject*> objects;
  for (int i = 0; i < 500; ++i) {
    // A board's shape: rows of cells under a few holders.
    Transform* parent = i < 10 ? &root->transform() : &objects[size_t(i % 10)]->transform();
    objects.push_back(SceneObject::create("o" + std::to_string(i), parent));
  }
  for (int i = 0; i < 300; ++i) objects[size_t(i + 100)]->addComponent<Spinner>();
  int counter = 0;
  auto* ticker = root->addComponent<Ticker>();
  for (int i = 0; i < 50; ++i) ticker->startTask(tick(counter));
  engine.step(1.f / 60.f);
  for (auto _ : state) engine.step(1.f / 60.f);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A lobby's mix: 2,000 objects carrying 4,000 components, of which one in ten
// has a per-frame call and one in twenty a late one; the rest only sit there.
struct Sitter : Component {
  void awake() override {}
};
struct Counter : Component {
  int frames = 0;
  void update() override { ++frames; }
};
struct LateCounter : Component {
  int frames = 0;
  void lateUpdate() override { ++frames; }
};

void BM_MostlySilentFrame(benchmark::State& state) {
  Engine engine;
  auto* root = SceneObject::create("Canvas");
  for (int i = 0; i < 2000; ++i) {
    auto* o = SceneObject::create("o" + std::to_string(i), &root->transform());
    o->addComponent<Sitter>();
    if (i % 5 == 0)
      o->addComponent<Counter>();
    else if (i % 10 == 1)
      o->addComponent<LateCounter>();
    else
      o->addComponent<Sitter>();
  }
  engine.step(1.f / 60.f);
  for (auto _ : state) engine.step(1.f / 60.f);
}
BENCHMARK(BM_MostlySilentFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
}  // namespace
