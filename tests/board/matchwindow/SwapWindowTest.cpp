// A move played in the window with the mouse: SDL mouse events drag a piece
// toward its neighbour, and screenshots are written to the build folder during
// the swap, the flips and the fall (board-swap-*.png). Without a display the
// dummy video driver and the software renderer are used.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "engine/audio/AudioOutput.h"
#include "engine/sdl/Window.h"
#include "support/BoardFixtures.h"
#include "tests/support/SdlMouse.h"

using testsupport::pushMouse;

TEST(SwapWindowTest, AMouseDragSwapsFlipsAndRefills) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  boardtest::BoardHarness h;
  engine::Window window;
  engine::WindowOptions options;
  options.width = 640;
  options.height = 1136;
  options.sound = false;
  options.softwareRenderer = true;
  options.resizable = false;
  ASSERT_TRUE(window.open(options));
  window.attach(h.engine());
  boardtest::RoundFixture f;
  f.bonusPr = 0.2f;
  f.reachParameter1 = "1000";  // the swap's cascade does not end the round
  h.startRound(f, 11);
  ASSERT_TRUE(h.runUntilIdle());
  CoreGameManager& gm = h.gm();
  BoardBot bot(h.engine(), 11);
  auto swaps = bot.legalSwaps();
  ASSERT_FALSE(swaps.empty());
  const BoardBot::Swap s = swaps.front();
  Cap* mover = gm.capAt(s.from);
  const engine::Vector2 from = bot.screenOf(s.from), to = bot.screenOf(s.to);
  engine::AudioLog::clear();
  pushMouse(SDL_MOUSEBUTTONDOWN, from, options.height);
  for (int i = 1; i <= 4; ++i) pushMouse(SDL_MOUSEMOTION, from + (to - from) * (0.2f * i), options.height);
  pushMouse(SDL_MOUSEBUTTONUP, from + (to - from) * 0.8f, options.height);
  ASSERT_TRUE(window.pollEvents());
  ASSERT_FALSE(gm.touchEnable) << "the drag started no swap";
  EXPECT_EQ(gm.capAt(s.to), mover);

  const std::string dir = std::string(GAME_BINARY_DIR) + "/";
  auto shot = [&](const char* name) {
    const std::string file = dir + "board-swap-" + name + ".png";
    EXPECT_TRUE(window.screenshot(file)) << file;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
  };
  h.steps(10);  // halfway across, turning over
  shot("1-swap");
  bool flipped = false, removed = false;
  for (int i = 0; i < 200 && !removed; ++i) {
    h.steps(1);
    if (!flipped && mover->state == GameCharacterState::CapFlip) {
      flipped = true;
      h.steps(8);
      shot("2-flip");
    }
    if (flipped && gm.capAt(s.to) != mover) removed = true;
  }
  ASSERT_TRUE(removed);
  h.steps(4);  // pieces flying off, the column falling, new pieces dropping in
  shot("3-fall");
  ASSERT_TRUE(h.engine().runUntil([&] { return gm.touchEnable; }, 2000, boardtest::kStep));
  shot("4-settled");
  const auto clips = engine::AudioLog::clips();
  for (const char* want : {"Audio/swap", "Audio/flip_first", "Audio/flip", "Audio/combo1"})
    EXPECT_NE(std::find(clips.begin(), clips.end(), want), clips.end()) << want;
  window.close();
}
