// Two lists side by side in a window on a real X server: the pointer is moved
// and the wheel turned by the server's test extension, so the turn arrives the
// way a mouse's does (server, SDL, the window backend, the event system) and
// scrolls the list under the pointer, one wheel step a notch, and not the
// other. Runs only when its CMake test starts it under xvfb-run.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::test {
namespace {

// The few calls of the X library and its test extension, looked up at run time.
class FakeInput {
 public:
  FakeInput() {
    x11_ = dlopen("libX11.so.6", RTLD_NOW);
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11_ || !xtst_) return;
    open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
    close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
    sync_ = reinterpret_cast<int (*)(void*, int)>(dlsym(x11_, "XSync"));
    motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
    button_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeButtonEvent"));
    if (open_ && close_ && sync_ && motion_ && button_) display_ = open_(nullptr);
  }
  ~FakeInput() {
    if (display_) close_(display_);
    if (xtst_) dlclose(xtst_);
    if (x11_) dlclose(x11_);
  }
  bool ready() const { return display_ != nullptr; }
  void moveTo(int x, int y) {
    motion_(display_, -1, x, y, 0);
    sync_(display_, 0);
  }
  // X buttons 4 and 5 are the wheel turned up and down, one notch a press and release.
  void wheel(bool down) {
    const unsigned b = down ? 5 : 4;
    button_(display_, b, 1, 0);
    button_(display_, b, 0, 0);
    sync_(display_, 0);
  }

 private:
  void* x11_ = nullptr;
  void* xtst_ = nullptr;
  void* display_ = nullptr;
  void* (*open_)(const char*) = nullptr;
  int (*close_)(void*) = nullptr;
  int (*sync_)(void*, int) = nullptr;
  int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
  int (*button_)(void*, unsigned, int, unsigned long) = nullptr;
};

class WheelUnderXvfbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("GAME_UNDER_XVFB")) GTEST_SKIP() << "runs under xvfb-run only";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    EventSystem::shared().reset();
    engine_ = std::make_unique<Engine>();
    WindowOptions options;
    options.softwareRenderer = true;
    options.sound = false;
    options.resizable = false;
    ASSERT_TRUE(window_.open(options));
    window_.attach(*engine_);
    canvas_ = SceneObject::create("Canvas");
    canvas_->addComponent<Canvas>();
  }
  void TearDown() override {
    window_.close();
    EventSystem::shared().reset();
    engine_.reset();
  }
  // A list of 2,000 pixels of content in a view of 400 whose centre is `x` pixels from the
  // window's centre; it moves only within its bounds.
  ScrollRect* list(const char* name, float x) {
    SceneObject* view = SceneObject::create(name, &canvas_->transform());
    auto& rt = view->useTransform<RectTransform>();
    rt.setSizeDelta({300.f, 400.f});
    rt.setAnchoredPosition({x, 0.f});
    view->addComponent<RectMask>();
    view->addComponent<Image>()->setColor(Color::bytes(40, 40, 40));
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->setHorizontal(false);
    scroll->setMovementType(ScrollRect::MovementType::Clamped);
    scroll->setInertia(false);
    SceneObject* content = SceneObject::create("Content", &view->transform());
    auto& c = content->useTransform<RectTransform>();
    c.setAnchors({0.5f, 1.f}, {0.5f, 1.f});
    c.setPivot({0.5f, 1.f});
    c.setSizeDelta({280.f, 2000.f});
    content->addComponent<Image>()->setColor(Color::bytes(200, 180, 120));
    scroll->setContent(&c);
    return scroll;
  }
  // The window's place on the X screen.
  void windowOrigin(int& x, int& y) const {
    x = y = 0;
    for (Uint32 id = 1; id < 64; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id)) SDL_GetWindowPosition(w, &x, &y);
  }
  // Runs frames until `done` holds; false when it did not within the bound.
  template <class Done>
  bool frames(Done done, int bound = 400) {
    for (int i = 0; i < bound; ++i) {
      window_.pollEvents();
      engine_->step(1.f / 60.f);
      if (done()) return true;
      SDL_Delay(2);
    }
    return done();
  }
  static float offset(ScrollRect* s) { return s->content()->anchoredPosition().y; }

  std::unique_ptr<Engine> engine_;
  Window window_;
  SceneObject* canvas_ = nullptr;
};

TEST_F(WheelUnderXvfbTest, TheWheelScrollsTheListUnderThePointerAWheelStepANotch) {
  FakeInput input;
  if (!input.ready()) GTEST_SKIP() << "no X test extension";
  ScrollRect* left = list("Left", -200.f);
  ScrollRect* right = list("Right", 200.f);
  frames([] { return false; }, 5);
  int wx = 0, wy = 0;
  windowOrigin(wx, wy);
  const int cy = wy + window_.height() / 2;
  const int leftX = wx + window_.width() / 2 - 200, rightX = wx + window_.width() / 2 + 200;

  input.moveTo(leftX, cy);
  frames([] { return false; }, 20);
  input.wheel(true);
  ASSERT_TRUE(frames([&] { return offset(left) > 0.f; })) << "the turn reached the list under the pointer";
  EXPECT_FLOAT_EQ(offset(left), Window::WheelStep) << "one notch down shows what lies a wheel step below";
  EXPECT_FLOAT_EQ(offset(right), 0.f) << "the other list stays";

  input.moveTo(rightX, cy);
  frames([] { return false; }, 20);
  input.wheel(true);
  input.wheel(true);
  ASSERT_TRUE(frames([&] { return offset(right) >= 2.f * Window::WheelStep; }));
  EXPECT_FLOAT_EQ(offset(right), 2.f * Window::WheelStep);
  input.wheel(false);
  ASSERT_TRUE(frames([&] { return offset(right) < 2.f * Window::WheelStep; }));
  EXPECT_FLOAT_EQ(offset(right), Window::WheelStep) << "a notch up goes back";
  EXPECT_FLOAT_EQ(offset(left), Window::WheelStep);
}

}  // namespace
}  // namespace engine::test
