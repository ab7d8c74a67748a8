// The window draws a frame only when something shown changed; frames with
// nothing changed still step the engine but are neither drawn nor presented.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ImmediateGui.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

// Draws one plain quad while `shown` is set; counts its passes.
class Overlay : public GuiBehaviour {
 public:
  // Off at first, so the pass runs without drawing until a test asks for the quad.
  bool shown = false;
  float alpha = 0.5f;
  int passes = 0;
  void onGui() override {
    ++passes;
    if (shown) ImmediateGui::drawTexture({0, 0, 100, 100}, nullptr, {0, 0, 0, alpha});
  }
};

// Plain pointers to objects made in SetUp and not owned here. The Change lambdas get this struct,
// so they can alter the scene without touching the fixture.
struct Scene {
  SceneObject* canvas = nullptr;
  Image* image = nullptr;
  Image* other = nullptr;
  Text* text = nullptr;
  CanvasGroup* group = nullptr;
  Overlay* overlay = nullptr;
};

class WindowIdleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads these variables when its subsystems start, so they must be set before the window
    // opens. The dummy drivers let the test run with no display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The event system is shared by the whole process, so it is reset before and after each test
    // to keep one test's state out of the next.
    EventSystem::shared().reset();
    engine = std::make_unique<Engine>();
    ASSERT_TRUE(window.open({}));
    // From here on engine->step also reaches the window, which is what makes framesDrawn() rise in
    // drawsOver().
    window.attach(*engine);
    scene.canvas = SceneObject::create("Canvas");
    scene.canvas->addComponent<Canvas>();
    scene.group = scene.canvas->addComponent<CanvasGroup>();
    scene.image = image("Image", 100);
    scene.other = image("Other", 300);
    SceneObject* label = SceneObject::create("Label", &scene.canvas->transform());
    label->useTransform<RectTransform>().setSizeDelta({300, 60});
    scene.text = label->addComponent<Text>();
    scene.text->setText("text");
    scene.overlay = SceneObject::create("Overlay")->addComponent<Overlay>();
  }
  // The window is attached to the engine, so it closes while the engine still exists.
  void TearDown() override {
    window.close();
    EventSystem::shared().reset();
    engine.reset();
  }
  // Parents the image to scene.canvas, so the canvas must be made first. It also puts the image
  // under the CanvasGroup whose alpha a later case changes.
  Image* image(const char* name, float x) {
    SceneObject* o = SceneObject::create(name, &scene.canvas->transform());
    auto& rt = o->useTransform<RectTransform>();
    rt.setSizeDelta({100, 100});
    rt.setAnchoredPosition({x, 0});
    auto* img = o->addComponent<Image>();
    img->setSprite(Resources::shared().loadSprite("Images/empty64"));
    return img;
  }
  // Frames drawn while `frames` frames are stepped.
  long long drawsOver(int frames) {
    // The counter runs for the window's whole life, so the result is the difference. A count of 7
    // before and 8 after gives 1, whatever earlier cases drew.
    const long long before = window.framesDrawn();
    for (int i = 0; i < frames; ++i) engine->step(0.016f);
    return window.framesDrawn() - before;
  }

  std::unique_ptr<Engine> engine;
  Window window;
  Scene scene;
};

// One step of the table: an edit to the scene and the number of frames it should cost.
struct Change {
  const char* what;
  std::function<void(Scene&)> make;
  int draws;  // frames drawn in the two frames after the change (a destroy lands at the first one's end)
};

TEST_F(WindowIdleTest, AFrameIsDrawnOnlyAfterSomethingShownChanged) {
  window.pollEvents();         // what opening the window reported
  EXPECT_EQ(drawsOver(1), 1);  // the first frame
  EXPECT_EQ(drawsOver(5), 0);  // nothing changed since

  // The entries run in order on one scene, and each starts from what the earlier ones left. The
  // "again" entries expect 0 only because the entry before already set that value, so keep each
  // pair together. The image called other is destroyed near the end, and its pointer must not be
  // used by entries after that one.
  const Change changes[] = {
      {"image colour", [](Scene& s) { s.image->setColor(Color::red()); }, 1},
      {"the same colour again", [](Scene& s) { s.image->setColor(Color::red()); }, 0},
      {"image sprite", [](Scene& s) { s.image->setSprite(Resources::shared().loadSprite("Images/UI/button")); }, 1},
      {"image fill", [](Scene& s) { s.image->setFillAmount(0.5f); }, 1},
      {"text content", [](Scene& s) { s.text->setText("other text"); }, 1},
      {"the same text again", [](Scene& s) { s.text->setText("other text"); }, 0},
      {"text size", [](Scene& s) { s.text->setFontSize(30); }, 1},
      {"position",
       [](Scene& s) {
         s.image->transform().setLocalPosition({5, 6, 0});
       },
       1},
      {"the same position again",
       [](Scene& s) {
         s.image->transform().setLocalPosition({5, 6, 0});
       },
       0},
      {"scale",
       [](Scene& s) {
         s.image->transform().setLocalScale({2, 2, 1});
       },
       1},
      {"rotation",
       [](Scene& s) {
         s.image->transform().setLocalEulerAngles({0, 0, 45});
       },
       1},
      {"rectangle size",
       [](Scene& s) {
         RectTransform::of(s.image->object())->setSizeDelta({50, 80});
       },
       1},
      {"sibling order", [](Scene& s) { s.image->transform().setAsLastSibling(); }, 1},
      {"already the last sibling", [](Scene& s) { s.image->transform().setAsLastSibling(); }, 0},
      {"group alpha", [](Scene& s) { s.group->setAlpha(0.5f); }, 1},
      {"object hidden", [](Scene& s) { s.other->object().setActive(false); }, 1},
      {"hidden again", [](Scene& s) { s.other->object().setActive(false); }, 0},
      {"object shown", [](Scene& s) { s.other->object().setActive(true); }, 1},
      {"graphic disabled", [](Scene& s) { s.other->setEnabled(false); }, 1},
      {"new object", [](Scene& s) { SceneObject::create("New", &s.canvas->transform())->addComponent<Image>(); }, 1},
      {"object destroyed", [](Scene& s) { SceneObject::destroy(&s.other->object()); }, 1},
      {"immediate item appears", [](Scene& s) { s.overlay->shown = true; }, 1},
      {"immediate item changes", [](Scene& s) { s.overlay->alpha = 0.75f; }, 1},
      {"immediate item goes", [](Scene& s) { s.overlay->shown = false; }, 1},
      {"pointer moves",
       [](Scene&) {
         // The motion event only enters SDL's queue here. The loop's pollEvents() takes it out
         // before the frames are counted.
         SDL_Event e{};
         e.type = SDL_MOUSEMOTION;
         e.motion.x = 10;
         e.motion.y = 10;
         SDL_PushEvent(&e);
       },
       1},
  };
  for (const Change& c : changes) {
    c.make(scene);
    window.pollEvents();
    // Two frames leave room for a change that lands at the end of the first. A destroyed object is
    // still there in frame one and gone in frame two, and the sum is still 1.
    EXPECT_EQ(drawsOver(2), c.draws) << c.what;
    // Three more frames must stay undrawn, which catches a change that keeps marking the window as
    // dirty. It also gives the next entry a quiet start.
    EXPECT_EQ(drawsOver(3), 0) << "after " << c.what;
  }
}

TEST_F(WindowIdleTest, IdleFramesStillStepTheGameAndRunTheImmediatePass) {
  // At 1000 frames a second the 20 frames of run() need only about 20 ms.
  engine->setTargetFrameRate(1000);
  const long long frames = engine->frameCount();
  const float time = engine->time();
  EXPECT_EQ(window.run(*engine, 20), 20);
  EXPECT_EQ(engine->frameCount(), frames + 20);
  EXPECT_GT(engine->time(), time);
  // The overlay's pass ran in all 20 frames though only the first was drawn. The pass has to run
  // to find out whether its items changed.
  EXPECT_EQ(scene.overlay->passes, 20);
  EXPECT_EQ(window.framesDrawn(), 1);
}

TEST_F(WindowIdleTest, AScreenshotIsTakenEvenWhenNothingChanged) {
  // Uses up the first frame's draw, so the window is idle when the screenshot is asked for.
  EXPECT_EQ(drawsOver(2), 1);
  const std::string file = std::string(GAME_BINARY_DIR) + "/window-idle-test.png";
  // Clears a file left by an earlier run, which would otherwise make the last check pass by
  // itself.
  std::remove(file.c_str());
  window.requestScreenshot(file);
  EXPECT_EQ(drawsOver(1), 1);
  // Removing succeeds only if the file exists, so this one call both checks and cleans up.
  EXPECT_EQ(std::remove(file.c_str()), 0) << "the screenshot was written";
}

}  // namespace
}  // namespace engine::test
