// The word bar of a single-player round drawn by the window backend: the
// slots of a four-letter word under the HUD, two letters flying from their
// caps into their slots and standing there (single-word.png in the build
// folder), then the completed word blinking (single-word-complete.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/records/TextRecords.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/Window.h"
#include "framework/data/NSEntityFactory.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleLayers.h"
#include "support/SingleHarness.h"
#include "support/SingleWindow.h"

using namespace singletest;

namespace {
// The screen pixel at a point of the bar's local space, offset by (dx, dy) pixels.
engine::Color onBar(engine::Window& w, SingleGameManager& gm, float x, int dx = 0, int dy = 0) {
  const engine::Vector3 p = gm.lettersController->transform().transformPoint({x, 0.f, 0.f});
  return w.pixel(static_cast<int>(p.x) + dx, 1136 - static_cast<int>(p.y) + dy);
}
float brightness(engine::Color c) { return c.r + c.g + c.b; }
}  // namespace

TEST(SingleWordBarWindowTest, LettersFlyIntoTheirSlotsAndTheCompleteWordBlinks) {
  useDummyDrivers();
  SingleHarness h;
  engine::Window window;
  ASSERT_TRUE(openBoardWindow(window, h.engine()));
  SingleFixture f;
  h.prepareRound(f, 6);
  NSEntityFactory::createBySource<Words>("Data/Tables/Words", "id\tword\n编号\t单词\n1\tSTAR\n");
  SingleGameManager& gm = h.gm();
  gm.startGame();
  ASSERT_TRUE(h.runUntilIdle());
  h.steps(110);  // the start banner has closed
  SingleCapMatchData& d = *gm.saveData;
  ASSERT_EQ(d.currentWord, "STAR");
  // An empty slot differs from the backdrop beside the bar.
  h.steps(1);
  const engine::Color empty = onBar(window, gm, 60.f);
  EXPECT_GT(std::abs(brightness(empty) - brightness(onBar(window, gm, 400.f))), 0.1f);
  // T and R collected from two caps of the board; S and A already on the bar.
  d.playingCharArray = {u'S', u'*', u'A', u'*'};
  d.currentWordSpawnArray = {u'*', u'*', u'*', u'*'};
  gm.addLetter();
  const IndexChar letters[] = {{u'T', 1}, {u'R', 3}};
  SingleCap* caps[] = {h.at(1, 4), h.at(6, 9)};
  for (int k = 0; k < 2; ++k) {
    caps[k]->bonusType = CapBonusType::Letter;
    caps[k]->indexChar = letters[k];
    gm.collectLetter(letters[k]);
    gm.startLetterFlyAnimation(caps[k]);
  }
  h.steps(20);
  ASSERT_TRUE(window.screenshot(std::string(GAME_BINARY_DIR) + "/single-word.png"));
  h.steps(200);  // both have arrived: the word is complete and blinks
  ASSERT_TRUE(window.screenshot(std::string(GAME_BINARY_DIR) + "/single-word-complete.png"));
  EXPECT_GT(std::filesystem::file_size(std::string(GAME_BINARY_DIR) + "/single-word-complete.png"), 1000u);
  EXPECT_EQ(gm.letterScore, 0);  // banked by the completion
  // The slot of T shows its letter's text over the slot after the arrival.
  bool differs = false;
  for (int y = -20; y <= 20 && !differs; y += 4)
    for (int x = -20; x <= 20 && !differs; x += 4)
      differs = std::abs(brightness(onBar(window, gm, 60.f, x, y)) - brightness(empty)) > 0.3f;
  EXPECT_TRUE(differs);
  window.close();
}
