/*
 * Shows a stack of UI boards in an SDL window under the dummy drivers and checks that the composed
 * picture can be saved. A template registered during static initialisation builds the sample
 * board's object tree. The fixture resets the shared event system and application services around
 * each case, then opens the window and attaches it to the engine, so frames run afterwards reach a
 * window that is already open.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Templates.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BoardCommonFloatMessage.h"
#include "framework/ui/BoardConfirmTemp.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "framework/ui/NSAppServices.h"
#include "framework/ui/NSMaskBehaviour.h"
#include "framework/ui/NSuGUICanvasManager.h"
#include "framework/ui/NSUIBuild.h"
#include "framework/ui/NSUICanvas.h"

namespace {

// A plain board standing in for a screen of the game.
class BoardSample : public NSMaskBehaviour {};

engine::TemplateRegistration sampleTemplate("Prefabs/UI/DynamicReading/BoardSample", [](engine::Transform* parent) {
  engine::SceneObject* root = NSUIBuild::fill("BoardSample", parent);
  NSUIBuild::image(root, "Images/UI/white", engine::Color::bytes(40, 90, 140));
  engine::SceneObject* panel = NSUIBuild::rect("Panel", &root->transform(), {760.f, 520.f});
  NSUIBuild::image(panel, "Images/UI/panel");
  NSUIBuild::text(NSUIBuild::rect("Title", &panel->transform(), {700.f, 60.f}, {0.f, 210.f}), "示例面板 Sample board",
                  36, engine::Color::bytes(70, 52, 30));
  // The stars are spread around the panel's centre line: i = 0, 1, 2 gives x = -100, 0, 100, all
  // at y = 120.
  for (int i = 0; i < 3; ++i)
    NSUIBuild::image(
        NSUIBuild::rect("Star" + std::to_string(i), &panel->transform(), {64.f, 64.f}, {-100.f + 100.f * i, 120.f}),
        "Images/UI/star");
  root->addComponent<BoardSample>();
  return root;
});

class BoardsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads these variables when it starts its video and audio, so they must be set before
    // open(); the final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Device::setScreenSize(960, 640);
    engine::EventSystem::shared().reset();
    NSDefaultAppServices::shared().reset();
    engine_ = std::make_unique<engine::Engine>();
    // A failure here leaves SetUp() before attach(), and the test body is then skipped; TearDown()
    // still runs.
    ASSERT_TRUE(window_.open({}));
    window_.attach(*engine_);
  }
  void TearDown() override {
    // The window is closed while the engine it was attached to still exists.
    window_.close();
    engine::EventSystem::shared().reset();
    engine_.reset();
    NSDefaultAppServices::shared().reset();
  }
  std::unique_ptr<engine::Engine> engine_;
  engine::Window window_;
};

TEST_F(BoardsWindowTest, AConfirmBoardOverABoardWithAToastAndTheBusyMask) {
  engine::SceneObject* canvasObject = engine::SceneObject::create("Canvas");
  canvasObject->useTransform<engine::RectTransform>();
  canvasObject->addComponent<engine::Canvas>();
  canvasObject->addComponent<NSuGUICanvasManager>();
  auto* ui = canvasObject->addComponent<NSUICanvas>();

  ASSERT_NE(ui->show<BoardSample>(), nullptr);
  ASSERT_NE(ui->showScale<BoardConfirmTemp>(std::string("确定要离开吗?\nLeave the round?"), std::string()), nullptr);
  ui->showSingletonMessage("已保存 Saved");
  // Twenty frames are a third of a second of game time, run before the mask is shown; the mask
  // then gets five frames of its own before the screenshot.
  engine_->runFrames(20, 1.f / 60.f);
  ASSERT_NE(ui->show<BoardMaskUseItem>(), nullptr);
  engine_->runFrames(5, 1.f / 60.f);

  std::string file = std::string(GAME_BINARY_DIR) + "/fwui-boards.png";
  ASSERT_TRUE(window_.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  // The sample board behind the confirm board stays drawn: no hiding board lies in front of it.
  EXPECT_TRUE(canvasObject->transform().child(0)->object().activeSelf());
}

}  // namespace
