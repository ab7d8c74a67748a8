// Sample rounds drawn by the window backend with the software renderer: the
// target cells show their kinds above the board, and a resumed round is drawn
// as the board it was saved from, without the fill. Screenshots are written to
// the build folder (board-round-101.png, board-round-106.png, board-round-106-resumed.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "board/BoardRandom.h"
#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/sdl/Window.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
constexpr int kWidth = 640;
constexpr int kHeight = 1136;

struct WindowRound {
  explicit WindowRound(int round) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.sound = false;
    opened = window.open(options);
    if (opened) window.attach(h.engine());
    BoardRandom::seed(4);
    BoardServices::setGameRound(round);
    h.buildScene();
  }
  ~WindowRound() { window.close(); }
  // The colour at a point of the board's canvas (origin lower left).
  engine::Color at(float x, float y) { return window.pixel(static_cast<int>(x), kHeight - static_cast<int>(y)); }
  BoardHarness h;
  engine::Window window;
  bool opened = false;
};

std::string shot(const char* name) { return std::string(GAME_BINARY_DIR) + "/" + name; }
}  // namespace

TEST(SampleRoundWindowTest, TargetCellsShowTheGoalKindsAboveTheBoard) {
  WindowRound w(101);  // goal 101,12|102,12: a green and a blue cell
  ASSERT_TRUE(w.opened);
  w.h.gm().startGame();
  ASSERT_TRUE(w.h.runUntilIdle());
  ASSERT_TRUE(w.window.screenshot(shot("board-round-101.png")));
  // The cells' pictures: 90 apart from (70, 974), a little off centre to miss the face's mark.
  const engine::Color green = w.at(70.f - 14.f, 974.f + 14.f);
  const engine::Color blue = w.at(160.f - 14.f, 974.f + 14.f);
  EXPECT_GT(green.g, green.r + 0.2f);
  EXPECT_GT(blue.b, blue.r + 0.3f);
}

TEST(SampleRoundWindowTest, AResumedRoundIsDrawnAsItWasSavedWithoutTheFill) {
  std::map<std::string, engine::Color> saved;
  std::string record;
  {
    WindowRound w(106);  // four greys on fixed cells
    ASSERT_TRUE(w.opened);
    w.h.gm().startGame();
    ASSERT_TRUE(w.h.runUntilIdle());
    ASSERT_TRUE(w.window.screenshot(shot("board-round-106.png")));
    for (auto& e : w.h.gm().saveData->capDic.entries()) {
      const engine::Vector3 p = w.h.gm().glPositionByCapPosition(e.value->pos);
      saved[e.key] = w.at(p.x + 12.f, p.y + 12.f);
    }
    record = BoardServices::roundRecord(106);
  }
  ASSERT_FALSE(record.empty());
  WindowRound w(106);
  ASSERT_TRUE(w.opened);
  BoardServices::saveRoundRecord(106, record);
  w.h.gm().loadGame();
  w.h.steps(1);
  ASSERT_TRUE(w.window.screenshot(shot("board-round-106-resumed.png")));
  int same = 0;
  for (auto& [key, colour] : saved) {
    const Cap* c = w.h.gm().saveData->capDic.at(key).get();
    const engine::Vector3 p = w.h.gm().glPositionByCapPosition(c->pos);
    const engine::Color now = w.at(p.x + 12.f, p.y + 12.f);
    if (std::abs(now.r - colour.r) < 0.05f && std::abs(now.g - colour.g) < 0.05f && std::abs(now.b - colour.b) < 0.05f)
      ++same;
  }
  // Every cell shows the same piece at once; a sparkle may cover a point or two.
  EXPECT_GE(same, 56);
}
