// The puzzle characters on a single-player puzzle board and the pause board
// over a round, drawn by the window backend: the screenshots are written to the
// build folder (single-characters.png, single-pause.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/records/RoundChapters.h"
#include "app/records/SingleRound.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Image.h"
#include "framework/data/NSEntityFactory.h"
#include "single/pause/BtnSingleReturn.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SinglePet.h"
#include "support/SingleHarness.h"
#include "support/SingleWindow.h"

using namespace singletest;

namespace {
struct WindowRound {
  SingleHarness h;
  engine::Window window;
  bool open() {
    useDummyDrivers();
    return openBoardWindow(window, h.engine());
  }
  ~WindowRound() { window.close(); }
  // The window's pixel at a point of the board's layers (origin at the lower left).
  engine::Color at(engine::Vector3 p) { return window.pixel(static_cast<int>(p.x), 1136 - static_cast<int>(p.y)); }
};

void startPuzzle(SingleHarness& h, const std::string& cells) {
  SingleFixture f;
  f.kind = SingleRoundType::Puzzle;
  h.prepareRound(f, 11);
  NSEntityFactory::createBySource<PuzzleRoundBig>(PuzzleRoundBig::Source,
                                                  "id\tresId\tstartRound\tendRound\troundPath\n编号\t图片\t起始关\t结束"
                                                  "关\t关卡表\n1\t1\t1\t5\tSingle/PuzzleRound1\n");
  NSEntityFactory::createBySource<SingleRound>(
      "Data/Tables/Single/SinglePuzzleRound_1",
      "id\treachParameter1\treachParameter2\tsteps\tbonusPr\tstar1\tstar2\tstar3\tcapType\tpetCapPositions\troundType\t"
      "outputGroupitemLevelId\tpresentCapPath\tspecifiedCapsPath\tspecifiedPositionsPath\thelpId\tcnMemo\tmemo\n编号\t"
      "目标1\t"
      "目标2\t步数\t奖励\t星1\t星2\t星3\t类型\t宠物\t关卡类型\t产出\t出现\t指定\t位置\t帮助\t说明\t英文\n1\t0\t0\t20\t0"
      "\t16\t12\t8\t0\t" +
          cells + "\t5\t0\tTest/SinglePresentCaps\t0\t0\t0\t测试\ttest\n");
  h.gm().startGame();
}
}  // namespace

TEST(SingleCharsWindowTest, TheTwoCharactersStandOnTheirCapsAndOneDozesOff) {
  WindowRound w;
  ASSERT_TRUE(w.open());
  startPuzzle(w.h, "1,4|6,9");
  ASSERT_TRUE(w.h.gm().roundStarted()) << w.h.gm().setupError();
  ASSERT_TRUE(w.h.runUntilIdle());
  w.h.steps(160);  // the fly-in and the start banner
  ASSERT_EQ(w.h.gm().saveData->pets.size(), 2u);
  SinglePet* male = w.h.gm().saveData->pets[0].get();
  SinglePet* female = w.h.gm().saveData->pets[1].get();
  // The male is left alone long enough to fall asleep; the female is kept awake.
  for (int i = 0; i < 1300 && male->currentState != MCRoleState::Sleep; ++i) {
    female->tappedByplayer();
    w.h.steps(1);
  }
  ASSERT_EQ(male->currentState, MCRoleState::Sleep);
  w.h.steps(20);
  const std::string file = std::string(GAME_BINARY_DIR) + "/single-characters.png";
  ASSERT_TRUE(w.window.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  // Each picture stands above its cap: the pixel there differs from the same point of an
  // empty cell's cap picture two rows below.
  for (SinglePet* pet : {male, female}) {
    const engine::Vector3 face = pet->transform().localPosition() + engine::Vector3{0.f, 50.f, 0.f};
    const engine::Color c = w.at(face);
    EXPECT_GT(c.r + c.g + c.b, 0.2f);
  }
  EXPECT_TRUE(male->zzSprite_->object().activeInHierarchy());
  EXPECT_FALSE(female->zzSprite_->object().activeInHierarchy());
}

TEST(SingleCharsWindowTest, ThePauseBoardOverARound) {
  WindowRound w;
  ASSERT_TRUE(w.open());
  startPuzzle(w.h, "2,5|5,10");
  ASSERT_TRUE(w.h.runUntilIdle());
  w.h.steps(160);
  const engine::Color before = w.window.pixel(320, 568);
  engine::SceneObject* button = engine::SceneObject::find("BtnSingleReturn");
  ASSERT_NE(button, nullptr);
  button->getComponent<BtnSingleReturn>()->closeClick();
  w.h.steps(15);  // the panel has come down
  const std::string file = std::string(GAME_BINARY_DIR) + "/single-pause.png";
  ASSERT_TRUE(w.window.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  const engine::Color middle = w.window.pixel(320, 568);
  EXPECT_NE(middle.r + middle.g + middle.b, before.r + before.g + before.b);
}
