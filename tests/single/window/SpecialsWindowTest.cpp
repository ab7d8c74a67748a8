// The six specials on a single-player board drawn by the window backend with
// the software renderer: at rest (single-specials.png: the gun and the rocket
// turned, the bomb's body in its colour), while a rocket flies off along its
// column (single-specials-fired.png) and while the gun fires (single-specials-gun.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/sdl/Window.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/specials/SingleCap300.h"
#include "single/specials/SingleCap302.h"
#include "single/specials/SingleCap305.h"
#include "support/SingleHarness.h"
#include "support/SingleWindow.h"

using namespace singletest;

TEST(SingleSpecialsWindowTest, SpecialsOnTheBoardAndARocketFired) {
  useDummyDrivers();
  SingleHarness h;
  engine::Window window;
  ASSERT_TRUE(openBoardWindow(window, h.engine()));
  SingleFixture f;
  h.startRound(f, 9);
  ASSERT_TRUE(h.runUntilIdle());
  h.steps(110);  // the start banner over the board has closed
  h.lay({{1, 6, static_cast<CapType>(300)},
         {2, 7, static_cast<CapType>(301)},
         {3, 6, static_cast<CapType>(302)},
         {4, 7, static_cast<CapType>(303)},
         {5, 6, static_cast<CapType>(304)},
         {6, 7, static_cast<CapType>(305)},
         {4, 11, CapType::Red}});
  h.steps(1);
  dynamic_cast<SingleCap305*>(h.at(6, 7))->repaintSurface(CapColor::Red);
  h.steps(30);  // the gun and the rocket have turned once
  const std::string rest = std::string(GAME_BINARY_DIR) + "/single-specials.png";
  ASSERT_TRUE(window.screenshot(rest));
  EXPECT_GT(std::filesystem::file_size(rest), 1000u);
  // The bomb's red body at its centre (the body sits 4 pixels below the picture's middle).
  const engine::Vector3 bomb = h.gm().glPositionByCapPosition({6, 7});
  const engine::Color body = window.pixel(static_cast<int>(bomb.x), 1136 - static_cast<int>(bomb.y) + 4);
  EXPECT_GT(body.r, body.g + 0.3f);

  auto* rocket = dynamic_cast<SingleCap302*>(h.at(3, 6));
  ASSERT_NE(rocket, nullptr);
  rocket->setDirection(4);
  rocket->selectClick();
  h.steps(20);
  const std::string fired = std::string(GAME_BINARY_DIR) + "/single-specials-fired.png";
  ASSERT_TRUE(window.screenshot(fired));
  EXPECT_GT(std::filesystem::file_size(fired), 1000u);
  EXPECT_EQ(h.at(3, 8)->state, GameCharacterState::CapFlip);
  ASSERT_TRUE(h.settle());

  // The gun's laser reaches the neighbour its barrel points at, the lightning over it.
  auto* gun = dynamic_cast<SingleCap300*>(h.at(1, 6));
  ASSERT_NE(gun, nullptr);
  gun->setDirection(0);
  gun->selectClick();
  h.steps(6);
  const std::string shot = std::string(GAME_BINARY_DIR) + "/single-specials-gun.png";
  ASSERT_TRUE(window.screenshot(shot));
  EXPECT_TRUE(gun->laserImg_->object().activeInHierarchy());
  ASSERT_TRUE(h.settle());
  window.close();
}
