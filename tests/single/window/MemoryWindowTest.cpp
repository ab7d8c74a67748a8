// A memory bonus round drawn by the window backend while its caps turn face
// down: the left columns show the one underside of every cap, the right ones
// still their colours (single-memory.png in the build folder); then a pair
// turned up shows its colour again (single-memory-pair.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/SceneObject.h"
#include "engine/sdl/Window.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"
#include "support/SingleWindow.h"

using namespace singletest;

namespace {
engine::Color centre(engine::Window& w, SingleGameManager& gm, CapPosition cell) {
  const engine::Vector3 p = gm.glPositionByCapPosition(cell);
  return w.pixel(static_cast<int>(p.x) + 4, 1136 - static_cast<int>(p.y) - 4);
}
bool same(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}
}  // namespace

TEST(SingleMemoryWindowTest, CapsTurnFaceDownColumnByColumnAndAPairTurnsUp) {
  useDummyDrivers();
  SingleHarness h;
  engine::Window window;
  ASSERT_TRUE(openBoardWindow(window, h.engine()));
  SingleFixture f;
  f.kind = SingleRoundType::Memory;
  h.startRound(f, 4);
  h.steps(100);
  // The start board over the board closes with its OK.
  h.gm().startMemory();
  engine::SceneObject* start = engine::SceneObject::find("BoardSingleRoundStartMemory");
  if (start) engine::SceneObject::destroy(start);
  h.steps(175);  // 3.5 s: columns 0 to 3 are down, 4 turns, 5 to 7 are still up
  const std::string file = std::string(GAME_BINARY_DIR) + "/single-memory.png";
  ASSERT_TRUE(window.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
  SingleGameManager& gm = h.gm();
  const engine::Color back = centre(window, gm, {0, 1});
  int down = 0, up = 0;
  for (auto& e : gm.saveData->capDic.entries()) {
    SingleCap* c = e.value.get();
    const engine::Color px = centre(window, gm, c->pos);
    if (c->pos.x <= 3) {
      EXPECT_TRUE(same(px, back)) << e.key << " shows its colour face down";
      ++down;
    } else if (c->pos.x >= 5) {
      EXPECT_FALSE(same(px, back)) << e.key;
      ++up;
    }
  }
  EXPECT_EQ(down, 30);
  EXPECT_EQ(up, 23);
  ASSERT_TRUE(h.engine().runUntil([&] { return gm.touchEnable; }, 200, kStep));
  h.steps(20);
  SingleCap* a = h.at(2, 5);
  SingleCap* b = h.at(6, 9);
  a->selectClick();
  h.steps(12);
  b->selectClick();
  h.steps(8);  // both up; the second not judged yet
  ASSERT_TRUE(window.screenshot(std::string(GAME_BINARY_DIR) + "/single-memory-pair.png"));
  EXPECT_FALSE(same(centre(window, gm, a->pos), back));
  EXPECT_FALSE(same(centre(window, gm, b->pos), back));
  EXPECT_TRUE(same(centre(window, gm, {4, 7}), back));
  window.close();
}
