// The alien and the paint idling on a filled single-player board, drawn by the
// window backend with the software renderer: the screenshot is written to the
// build folder (single-recolour-idle.png); the paint's swirl shows its colour
// and the alien's body is drawn over its cell. Then the alien fires
// (single-recolour-fired.png) with its colour effects over its neighbours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameManager.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Image.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/specials/SingleCap301.h"
#include "single/specials/SingleCap304.h"
#include "single/specials/SingleCapRecolour.h"
#include "support/SingleHarness.h"
#include "support/SingleWindow.h"

using namespace singletest;

TEST(SingleRecolourWindowTest, AlienAndPaintIdleOnTheBoard) {
  useDummyDrivers();
  SingleHarness h;
  engine::Window window;
  ASSERT_TRUE(openBoardWindow(window, h.engine()));
  h.startRound({}, 9);
  ASSERT_TRUE(h.runUntilIdle());
  h.steps(110);  // the start banner over the board has closed
  h.lay({{2, 5, CapType::Alien}, {5, 8, CapType::Paint}, {3, 10, CapType::Paint}});
  auto* paint = dynamic_cast<SingleCap304*>(h.at(5, 8));
  auto* other = dynamic_cast<SingleCap304*>(h.at(3, 10));
  ASSERT_NE(paint, nullptr);
  ASSERT_NE(other, nullptr);
  paint->repaintSurface(CapColor::Green);
  other->repaintSurface(CapColor::Red);
  h.steps(37);  // the swirls have turned, the alien's body is in its loop
  const std::string file = std::string(GAME_BINARY_DIR) + "/single-recolour-idle.png";
  ASSERT_TRUE(window.screenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);

  auto pixelAt = [&](int x, int y, float dx, float dy) {
    const engine::Vector3 p = h.gm().glPositionByCapPosition({x, y});
    return window.pixel(static_cast<int>(p.x + dx), 1136 - static_cast<int>(p.y + dy));
  };
  // The swirl is tinted in its paint's colour somewhere inside the cap.
  auto tinted = [&](int x, int y, auto test) {
    for (float dx = -20.f; dx <= 20.f; dx += 4.f)
      for (float dy = -20.f; dy <= 20.f; dy += 4.f)
        if (test(pixelAt(x, y, dx, dy))) return true;
    return false;
  };
  EXPECT_TRUE(tinted(5, 8, [](engine::Color c) { return c.g > c.r + 0.3f && c.g > c.b + 0.3f; }));
  EXPECT_TRUE(tinted(3, 10, [](engine::Color c) { return c.r > c.g + 0.3f && c.r > c.b + 0.3f; }));
  auto* alien = dynamic_cast<SingleCap301*>(h.at(2, 5));
  ASSERT_NE(alien, nullptr);
  EXPECT_TRUE(alien->player301.isStart);
  EXPECT_TRUE(alien->alienNormalImg_->object().activeInHierarchy());

  // Fired, the alien shows its tapped pictures over the colour effects on its neighbours.
  h.gm().touchEnable = true;
  alien->selectClick();
  h.steps(12);
  const std::string fired = std::string(GAME_BINARY_DIR) + "/single-recolour-fired.png";
  ASSERT_TRUE(window.screenshot(fired));
  EXPECT_TRUE(alien->alienClickImg20_->object().activeInHierarchy());
  EXPECT_EQ(h.gm().capsLayer()->getComponentsInChildren<SingleCapAlienRandomColor>(false).size(), 6u);
  window.close();
}
