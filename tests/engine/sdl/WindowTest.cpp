/*
 * Runs a real window on SDL's dummy drivers and checks what comes out of it: pixels, screenshot
 * files, clicks, sounds and pause calls. The fixture opens the window, attaches it to a fresh
 * engine and makes a canvas; a test then adds objects below that canvas and steps a frame before
 * it reads pixels. Input goes the other way: events are pushed into SDL's queue and window.run()
 * carries them to the scene. The event system and the audio log are shared by the process, so they
 * are reset around their use.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/MemoryAssets.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::test {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before window.open(), because SDL picks its drivers when its subsystems start.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EventSystem::shared().reset();
    engine = std::make_unique<Engine>();
    ASSERT_TRUE(window.open({}));
    window.attach(*engine);
    // A known black background lets the tests work out blended colours and spot places where
    // nothing was drawn.
    window.setBackground(Color::black());
    canvas = SceneObject::create("Canvas");
    canvas->addComponent<Canvas>();
  }
  void TearDown() override {
    window.close();
    EventSystem::shared().reset();
    engine.reset();
  }
  // An image whose top-left corner is at (x, y) pixels from the window's top-left.
  Image* box(const char* name, int x, int y, int w, int h, Color c, const char* sprite = "Images/empty64") {
    SceneObject* o = SceneObject::create(name, &canvas->transform());
    auto& rt = o->useTransform<RectTransform>();
    // Both anchors sit on the parent's top-left corner, so the size delta is the box's full size
    // and the position is an offset from that corner.
    rt.setAnchors({0, 1}, {0, 1});
    rt.setPivot({0, 1});
    rt.setSizeDelta({static_cast<float>(w), static_cast<float>(h)});
    // The layout's y axis points up while pixel rows count down, hence the minus: a box at y = 100
    // gets position -100.
    rt.setAnchoredPosition({static_cast<float>(x), static_cast<float>(-y)});
    auto* img = o->addComponent<Image>();
    img->setSprite(Resources::shared().loadSprite(sprite));
    img->setColor(c);
    return img;
  }
  // Allows 0.02 a channel, about 5 steps of 255, for rounding in blending and storage. Alpha is
  // not compared.
  static void expectColor(Color got, Color want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.02f) << where;
    EXPECT_NEAR(got.g, want.g, 0.02f) << where;
    EXPECT_NEAR(got.b, want.b, 0.02f) << where;
  }

  std::unique_ptr<Engine> engine;
  Window window;
  SceneObject* canvas = nullptr;
};

TEST_F(WindowTest, OpensAtTheDefaultSizeWithTheSoftwareRenderer) {
  EXPECT_EQ(window.width(), 960);
  EXPECT_EQ(window.height(), 640);
  EXPECT_EQ(window.rendererName(), "software");
}

TEST_F(WindowTest, DrawsImagesAndTextInOrderAndSavesTheScreenshot) {
  box("Red", 100, 100, 200, 100, Color::red());
  box("Green", 250, 150, 200, 100, Color::green());  // later sibling: on top where they overlap
  box("Half", 600, 100, 100, 100, Color{0, 0, 1, 0.5f});
  Image* hidden = box("Hidden", 700, 400, 100, 100, Color::white());
  hidden->object().setActive(false);
  SceneObject* label = SceneObject::create("Label", &canvas->transform());
  auto& rt = label->useTransform<RectTransform>();
  rt.setAnchors({0, 1}, {0, 1});
  rt.setPivot({0, 1});
  rt.setSizeDelta({400, 80});
  rt.setAnchoredPosition({100, -400});
  auto* text = label->addComponent<Text>();
  text->setText("中文字");
  text->setFontSize(60);
  text->setColor(Color::white());
  // Nothing is on the window until a frame is stepped, so the pixel reads and the screenshot below
  // depend on this call.
  engine->step(0.016f);

  std::string file = std::string(GAME_BINARY_DIR) + "/window-test.png";
  // Without this, a picture from an earlier run would satisfy the exists() check.
  std::filesystem::remove(file);
  ASSERT_TRUE(window.screenshot(file));
  ASSERT_TRUE(std::filesystem::exists(file));
  expectColor(window.pixel(150, 120), Color::red(), "red only");
  // Red covers x 100 to 299 and y 100 to 199, green x 250 to 449 and y 150 to 249. The point (280,
  // 180) lies in both, so it shows which was drawn last.
  expectColor(window.pixel(280, 180), Color::green(), "overlap: green on top");
  // Blue at alpha 0.5 over black: 0.5 * 1 + 0.5 * 0 = 0.5.
  expectColor(window.pixel(650, 150), Color{0, 0, 0.5f, 1}, "half blue over black");
  expectColor(window.pixel(750, 450), Color::black(), "inactive image not drawn");
  expectColor(window.pixel(20, 20), Color::black(), "background");
  // Counts bright pixels in the label's area instead of comparing glyph shapes, so the check holds
  // for different fonts. The 500 is a low bar among 200 * 80 = 16000 pixels.
  int lit = 0;
  for (int y = 400; y < 480; ++y)
    for (int x = 100; x < 300; ++x) lit += window.pixel(x, y).r > 0.5f;
  EXPECT_GT(lit, 500) << "the text left ink";

  // The file holds the same pixels.
  SDL_Surface* s = IMG_Load(file.c_str());
  ASSERT_NE(s, nullptr);
  // Converting fixes the byte order as red, green, blue, alpha, whatever format the loader chose
  // for the file.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 960);
  // Row 120, column 150: the same point as pixel(150, 120) above. Rows are stepped by pitch, since
  // a surface may pad its rows beyond 4 bytes a pixel.
  const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + 120 * rgba->pitch + 150 * 4;
  EXPECT_GT(p[0], 240);
  EXPECT_LT(p[1], 15);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

// The picture is written beside the file and moved over it: a reader of the older file (here a
// second name of it) keeps the older file whole, and nothing is left beside the new one; a picture
// that cannot be written answers false and leaves nothing.
TEST_F(WindowTest, AScreenshotReplacesTheFileWholeAndLeavesNothingBesideIt) {
  box("Red", 100, 100, 200, 100, Color::red());
  engine->step(0.016f);
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("window-shot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "shot.png").string();
  // The unnamed stream closes at the end of this statement, so the text is in the file before the
  // link is made.
  std::ofstream(file) << "the older picture";
  // A hard link is a second name for the same file data. Writing in place would change what
  // reader.png holds, while moving a new file over shot.png leaves it alone.
  std::filesystem::create_hard_link(file, dir / "reader.png");
  ASSERT_TRUE(window.screenshot(file));
  SDL_Surface* s = IMG_Load(file.c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 960);
  SDL_FreeSurface(s);
  std::ifstream reader(dir / "reader.png");
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(reader), {}) == "the older picture")
      << "the older file was written over in place";
  // Takes the test's own link away, so the count of 1 below can only be shot.png.
  std::filesystem::remove(dir / "reader.png");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);

  // A missing folder is an error for the screenshot and is not created on the way.
  EXPECT_FALSE(window.screenshot((dir / "missing" / "shot.png").string()));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(dir);
}

TEST_F(WindowTest, ASyntheticMouseClickReachesTheButton) {
  Image* img = box("Button", 380, 280, 200, 80, Color::white(), "Images/UI/button");
  auto* button = img->object().addComponent<Button>();
  auto* sound = img->object().addComponent<AudioSource>();
  // Clips are logged by their resource name, which the check on the log compares below.
  sound->setClip(Resources::shared().loadAudioClip("Audio/click"));
  int clicks = 0;
  button->onClick.addListener([&] {
    ++clicks;
    sound->play();
  });
  // The log is shared by the process, so sounds from earlier tests are cleared first.
  AudioLog::clear();
  auto push = [](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL marks mouse events made from touches with a special id; 0 makes this an ordinary mouse.
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  };
  // The button covers x 380 to 579 and y 280 to 359, so (470, 320) is inside it. Press and release
  // are both needed for one click.
  push(SDL_MOUSEBUTTONDOWN, 470, 320);
  push(SDL_MOUSEBUTTONUP, 470, 320);
  EXPECT_EQ(window.run(*engine, 3), 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(AudioLog::clips(), (std::vector<std::string>{"Audio/click"}));
  // A click beside it does nothing.
  push(SDL_MOUSEBUTTONDOWN, 100, 100);
  push(SDL_MOUSEBUTTONUP, 100, 100);
  window.run(*engine, 2);
  EXPECT_EQ(clicks, 1);
}

// Reads the file whole and unchanged. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<uint8_t> fileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Assets made from bytes in memory (as a bundle hands them out) have no file behind them.
TEST_F(WindowTest, PicturesFontsAndSoundsFromMemoryAreDrawnAndPlayed) {
  // A solid orange PNG, encoded in memory.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 128, 0, 255));
  const std::string pngFile = std::string(GAME_BINARY_DIR) + "/window-test-orange.png";
  ASSERT_EQ(IMG_SavePNG(surface, pngFile.c_str()), 0);
  SDL_FreeSurface(surface);
  auto texture = textureFromBytes("Images/orange", fileBytes(pngFile));
  // The file is gone before anything is drawn, so the orange can only come from the bytes.
  std::filesystem::remove(pngFile);
  ASSERT_NE(texture, nullptr);
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = texture;
  sprite->rect = Rect(0.f, 0.f, 16.f, 16.f);
  // The box starts with its default sprite, which is replaced here. White tint leaves the
  // picture's own colours as they are.
  box("Orange", 100, 100, 100, 100, Color::white())->setSprite(sprite);

  auto font = fontFromBytes("Fonts/title", fileBytes(FontFace::kSystemChineseFont));
  ASSERT_NE(font, nullptr);
  SceneObject* label = SceneObject::create("Label", &canvas->transform());
  auto& rt = label->useTransform<RectTransform>();
  rt.setAnchors({0, 1}, {0, 1});
  rt.setPivot({0, 1});
  rt.setSizeDelta({400, 80});
  rt.setAnchoredPosition({300, -300});
  auto* text = label->addComponent<Text>();
  text->setFont(font);
  text->setText("中文字");
  text->setFontSize(60);
  text->setColor(Color::white());
  engine->step(0.016f);
  expectColor(window.pixel(150, 150), Color{1.f, 128.f / 255.f, 0.f, 1.f}, "the picture from memory");
  int lit = 0;
  // This area starts at x = 300, clear of the orange box that ends at 200. Orange has full red and
  // would be counted as ink.
  for (int y = 300; y < 380; ++y)
    for (int x = 300; x < 700; ++x) lit += window.pixel(x, y).r > 0.5f;
  EXPECT_GT(lit, 200) << "the text in the font from memory";
  auto face = text->generationSettings({}).face;
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->file(), "Fonts/title");  // the face opened from the bytes, not the default one

  SdlAudio audio;
  // Picture and font are already checked by now, so a machine with no sound device skips only the
  // sound part.
  if (!audio.open()) GTEST_SKIP() << "no audio device";
  auto clip =
      audioClipFromBytes("Audio/closeBoard", fileBytes(std::string(GAME_BINARY_DIR) + "/assets/Audio/closeBoard.wav"));
  ASSERT_NE(clip, nullptr);
  audio.play(1, *clip, 1.f, 1.f, true);
  // Channel -1 asks SDL_mixer how many channels are playing in all.
  EXPECT_GT(Mix_Playing(-1), 0);
  audio.stop(1);
  audio.close();
}

TEST_F(WindowTest, ClosingTheWindowEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  // The quit event is handled before the first frame, so none of the 100 allowed frames is
  // stepped.
  EXPECT_EQ(window.run(*engine, 100), 0);
  EXPECT_FALSE(window.isOpen());
}

namespace {
// Records each pause call in order, so a test sees repeated calls as well as the final state.
class PauseProbe : public Component {
 public:
  std::vector<bool> seen;

 protected:
  void onApplicationPause(bool paused) override { seen.push_back(paused); }
};
}  // namespace

TEST_F(WindowTest, FocusAndMinimiseEventsPauseAndResumeTheApplication) {
  auto* probe = SceneObject::create("Probe")->addComponent<PauseProbe>();
  auto push = [](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    // SDL numbers its windows from 1, so 0 names none of them. The test relies on the window
    // taking such events as its own.
    e.window.windowID = 0;
    SDL_PushEvent(&e);
  };
  push(SDL_WINDOWEVENT_FOCUS_LOST);
  push(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second call
  push(SDL_WINDOWEVENT_RESTORED);
  push(SDL_WINDOWEVENT_FOCUS_GAINED);
  window.run(*engine, 2);
  // Four events make two calls: the two that pause count once, and so do the two that resume.
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
  EXPECT_FALSE(engine->applicationPaused());
}

}  // namespace engine::test
