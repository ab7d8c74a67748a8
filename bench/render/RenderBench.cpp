// One frame of 500 images and 100 text widgets drawn by the software renderer
// at 960 x 640 (dummy video driver). Reports frames per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Both benchmarks call this with an Engine already constructed, then step it once before drawing
// or building.
void buildScene() {
  using namespace engine;
  SceneObject* canvas = SceneObject::create("Canvas");
  canvas->addComponent<Canvas>();
  const char* sprites[] = {"Images/UI/star", "Images/UI/coin", "Images/UI/diamond", "Images/UI/button",
                           "Images/UI/hexCell"};
  for (int i = 0; i < 500; ++i) {
    SceneObject* o = SceneObject::create("Image" + std::to_string(i), &canvas->transform());
    auto& rt = o->useTransform<RectTransform>();
    rt.setSizeDelta({48, 48});
    // Scatters the images the same way on every run: i = 30 lands at (-240, 90). The multipliers
    // share no factor with 900 or 600, so no two of the 500 images have the same x or the same y.
    rt.setAnchoredPosition({static_cast<float>((i * 37) % 900 - 450), static_cast<float>((i * 53) % 600 - 300)});
    // Cycling by i % 5 gives consecutive images different sprites, with each sprite used 100
    // times.
    o->addComponent<Image>()->setSprite(Resources::shared().loadSprite(sprites[i % 5]));
  }
  for (int i = 0; i < 100; ++i) {
    SceneObject* o = SceneObject::create("Text" + std::to_string(i), &canvas->transform());
    auto& rt = o->useTransform<RectTransform>();
    rt.setSizeDelta({220, 30});
    rt.setAnchoredPosition({static_cast<float>((i * 97) % 760 - 380), static_cast<float>((i * 61) % 600 - 300)});
    auto* t = o->addComponent<Text>();
    t->setFontSize(18);
    // The number makes every string different, and each one mixes Chinese and Latin glyphs.
    t->setText("得分 " + std::to_string(i * 123) + " Score");
  }
}

void BM_SoftwareFrame(benchmark::State& state) {
  // Set before the window opens, because SDL reads the driver names when it initialises. The final
  // 1 replaces any value already in the environment.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Engine engine;
  engine::Window window;
  engine::WindowOptions options;
  options.sound = false;
  if (!window.open(options)) {
    state.SkipWithError("no window");
    return;
  }
  buildScene();
  engine.step(0.016f);
  window.render();  // glyphs and textures are made once
  // Only drawing is timed. The engine is not stepped again, so every iteration redraws an
  // unchanged scene.
  for (auto _ : state) window.render();
  // kIsRate divides by the measured time, which is CPU time here: 120 iterations in 2 s read as
  // 60.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  window.close();
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

namespace {
// The part that is the engine's own: walking the canvases and building the draw list.
void BM_BuildDrawList(benchmark::State& state) {
  engine::Engine engine;
  buildScene();
  engine.step(0.016f);
  engine::DrawList list;
  // An untimed first build keeps first-use work out of the loop, which then rebuilds into the same
  // list.
  list.build(960, 640);
  for (auto _ : state) list.build(960, 640);
  state.counters["triangles"] = static_cast<double>(list.triangleCount());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);
}  // namespace
