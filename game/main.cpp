// The game's main program. Until the start-up scene exists it opens a small
// test scene: a few images, a Chinese text and a button that plays a sound.
//   game [--headless] [--frames N] [--screenshot FILE]
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

struct Options {
  bool headless = false;
  int frames = 0;
  std::string screenshot;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      char* end = nullptr;
      long n = std::strtol(argv[++i], &end, 10);
      if (!end || *end || n < 0 || n > 100000000) return false;
      o.frames = static_cast<int>(n);
    } else if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

bool haveDisplay() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

engine::RectTransform& place(engine::SceneObject* o, engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 size) {
  auto& rt = o->useTransform<engine::RectTransform>();
  rt.setAnchors(anchor, anchor);
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(pos);
  return rt;
}

engine::Image* image(const char* name, engine::Transform* parent, const char* sprite, engine::Vector2 anchor,
                     engine::Vector2 pos, engine::Vector2 size) {
  auto* o = engine::SceneObject::create(name, parent);
  place(o, anchor, pos, size);
  auto* img = o->addComponent<engine::Image>();
  img->setSprite(engine::Resources::shared().loadSprite(sprite));
  return img;
}

engine::Text* label(const char* name, engine::Transform* parent, const std::string& text, int size,
                    engine::Vector2 anchor, engine::Vector2 pos, engine::Vector2 box) {
  auto* o = engine::SceneObject::create(name, parent);
  place(o, anchor, pos, box);
  auto* t = o->addComponent<engine::Text>();
  t->setText(text);
  t->setFontSize(size);
  t->setAlignment(engine::TextAnchor::MiddleCenter);
  t->setRaycastTarget(false);
  return t;
}

void buildTestScene() {
  using engine::Vector2;
  auto* canvasObject = engine::SceneObject::create("Canvas");
  canvasObject->addComponent<engine::Canvas>();
  auto* scaler = canvasObject->addComponent<engine::CanvasScaler>();
  scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->setScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
  scaler->setReferenceResolution({960, 640});
  scaler->setReferencePixelsPerUnit(72);
  engine::Transform* root = &canvasObject->transform();

  auto* bg = image("Background", root, "Images/empty64", {0.5f, 0.5f}, {0, 0}, {0, 0});
  bg->rectTransform().stretchToParent();
  bg->setColor(engine::Color::bytes(40, 60, 96));
  bg->setRaycastTarget(false);

  auto* panel = image("Panel", root, "Images/UI/panel", {0.5f, 0.5f}, {0, -10}, {560, 420});
  engine::Transform* p = &panel->transform();
  image("Title", p, "Images/UI/panelTitle", {0.5f, 1.f}, {0, -10}, {360, 72});
  label("TitleText", p, "方块消除", 36, {0.5f, 1.f}, {0, -10}, {340, 60});
  label("Welcome", p, "欢迎来到游戏！点击按钮播放声音。", 24, {0.5f, 0.5f}, {0, 80}, {520, 40})
      ->setColor(engine::Color::bytes(70, 52, 30));
  image("Star", p, "Images/UI/star", {0.5f, 0.5f}, {-120, 10}, {64, 64});
  image("Coin", p, "Images/UI/coin", {0.5f, 0.5f}, {0, 10}, {56, 56});
  image("Diamond", p, "Images/UI/diamond", {0.5f, 0.5f}, {120, 10}, {56, 56});
  auto* counter = label("Counter", p, "点击次数: 0", 22, {0.5f, 0.5f}, {0, -50}, {300, 36});
  counter->setColor(engine::Color::bytes(70, 52, 30));

  auto* btnImage = image("PlayButton", p, "Images/UI/buttonGreen", {0.5f, 0.f}, {0, 70}, {200, 64});
  auto* button = btnImage->object().addComponent<engine::Button>();
  label("Label", &btnImage->transform(), "播放声音", 26, {0.5f, 0.5f}, {0, 0}, {190, 56});
  auto* sound = btnImage->object().addComponent<engine::AudioSource>();
  sound->setClip(engine::Resources::shared().loadAudioClip("Audio/click"));
  image("Close", p, "Images/UI/close", {1.f, 1.f}, {-8, -8}, {48, 48})->object().addComponent<engine::Button>()
      ->onClick.addListener([] { engine::Engine::current().requestQuit(); });

  auto clicks = std::make_shared<int>(0);
  button->onClick.addListener([sound, counter, clicks] {
    ++*clicks;
    sound->play();
    counter->setText("点击次数: " + std::to_string(*clicks));
  });
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: game [--headless] [--frames N] [--screenshot FILE]\n");
    return 2;
  }
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  engine::Engine engine;
  bool windowed = !options.headless && haveDisplay();
  std::unique_ptr<engine::Window> window;
  if (windowed) {
    window = std::make_unique<engine::Window>();
    if (!window->open()) {
      engine::Log::warning("game: no window could be opened; running headless");
      window.reset();
    }
  }
  buildTestScene();

  if (window) {
    window->attach(engine);
    int ran = window->run(engine, options.frames);
    if (!options.screenshot.empty() && window->isOpen() && !window->screenshot(options.screenshot)) return 1;
    engine::Log::info("game: {} frames shown", ran);
    window->close();
    return 0;
  }
  engine::Log::info("game: headless");
  const float frame = 1.f / 60.f;
  if (options.frames > 0) {
    engine.runFrames(options.frames, frame);
  } else {
    // Real-time pace until stopped (Ctrl-C) or the game quits.
    while (!stopRequested && !engine.quitRequested()) {
      engine.step(frame);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  return 0;
}
