// A board opened by its type name, as the shell and the round tables open them, drawn in a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/errors/BoardServerBusy.h"
#include "engine/core/Device.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/NSuGUICanvasManager.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"
#include "ShellTestSupport.h"

namespace {

// Opens a board by its type name over a lobby page and checks that it is drawn and takes the taps
// aimed at the page below. The fixture opens a window on SDL's dummy drivers, attaches it to the
// shell fixture's engine and resets the shared event system before and after. The test taps the
// lobby's button once before the board opens and once after, and the tap counter shows where the
// second tap went.
class BoardByNameWindowTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    // SDL reads these when its video and audio start, so they must be set before the window opens;
    // the dummy drivers need no display or sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Device::setScreenSize(960, 640);
    engine::EventSystem::shared().reset();
    ShellTest::SetUp();
    ASSERT_TRUE(window_.open({}));
    window_.attach(*engine_);
  }
  void TearDown() override {
    window_.close();
    engine::EventSystem::shared().reset();
    ShellTest::TearDown();
  }
  engine::Window window_;
};

TEST_F(BoardByNameWindowTest, TheBusyBoardShowsItsSpinnerOverTheLobbyAndTakesTheTaps) {
  GameManager* gm = startedGameManager();
  engine::SceneObject* canvasObject = engine::SceneObject::create("Canvas");
  canvasObject->useTransform<engine::RectTransform>();
  canvasObject->addComponent<engine::Canvas>();
  canvasObject->addComponent<NSuGUICanvasManager>();
  canvasObject->addComponent<NSUICanvas>();
  // What lies below: a lobby page with a button.
  engine::SceneObject* lobby = NSUIBuild::fill("Lobby", &canvasObject->transform());
  NSUIBuild::image(lobby, "Images/UI/white", engine::Color::bytes(40, 90, 140));
  int taps = 0;
  NSUIBuild::button("Play", &lobby->transform(), {240.f, 80.f}, {0.f, -200.f}, "Images/UI/button", "开始 Play")
      ->onClick.addListener([&] { ++taps; });
  engine_->runFrames(2, 1.f / 60.f);
  // The button sits 200 below the centre of the 960 by 640 screen, so with y counted upwards its
  // centre is (960 / 2, 640 / 2 - 200) = (480, 120).
  const engine::Vector2 onThePlayButton{480.f, 120.f};
  engine::EventSystem::shared().click(onThePlayButton);
  // This first tap proves that the point hits the button; without it, an unchanged counter later
  // would prove nothing.
  ASSERT_EQ(taps, 1);

  auto* busy = dynamic_cast<BoardServerBusy*>(gm->showBoard("BoardServerBusy", true));
  ASSERT_NE(busy, nullptr);
  engine_->runFrames(30, 1.f / 60.f);
  ASSERT_NE(busy->animationImage_.get(), nullptr);
  EXPECT_TRUE(busy->animationImage_->isActiveAndEnabled());

  // A tap on the lobby's button lands on the busy board.
  engine::EventSystem::shared().click(onThePlayButton);
  engine_->runFrames(2, 1.f / 60.f);
  EXPECT_EQ(taps, 1);

  std::string file = std::string(GAME_BINARY_DIR) + "/app-board-by-name.png";
  ASSERT_TRUE(window_.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
