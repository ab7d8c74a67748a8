// The window of chapter panels as a plain model: the first window, the shift
// toward the node of the round, the first- and last-chapter bounds, the
// forward and back changes, and the coasting's length.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rounds/map/RoundListWindow.h"

namespace {

// Records the panels the window makes and drops, and checks it never holds more than four.
struct Recorder : RoundListWindow::Panels {
  // Calls in the order the window makes them, "+7" for a panel made and "-4" for one dropped, so a
  // test can check the order as well as the set.
  std::vector<std::string> events;
  // Holds the height each panel was made at; later moves do not update it, so current positions
  // must be read from the window.
  std::map<int, float> live;
  size_t most = 0;
  void createPanel(int index, float y) override {
    events.push_back("+" + std::to_string(index));
    live[index] = y;
    // Taken at creation, so it catches the moment when a new panel exists and the old one is not
    // yet dropped, which a count between steps would miss.
    most = std::max(most, live.size());
  }
  void destroyPanel(int index) override {
    events.push_back("-" + std::to_string(index));
    live.erase(index);
  }
};

// Asks the window itself and not the recorder, so the result is the window's own view, in
// ascending order.
std::vector<int> panelsOf(const RoundListWindow& w) {
  std::vector<int> out;
  for (int i = 0; i < w.chapters(); ++i)
    if (w.exists(i)) out.push_back(i);
  return out;
}

TEST(RoundListWindowTest, TheFirstWindow) {
  struct Case {
    int index;
    std::vector<int> panels;
    std::vector<float> ys;
  };
  // Heights follow from the distance to the current chapter: with index 5 current, panel 4 lies at
  // (4 - 5) * 2000 = -2000. At index 0 there is nothing before it, so the window takes two panels
  // after it instead.
  const Case cases[] = {
      {0, {0, 1, 2}, {0.f, 2000.f, 4000.f}},   // a new player: around round 1
      {1, {0, 1, 2}, {-2000.f, 0.f, 2000.f}},  // index 1 keeps the window 0..2
      {5, {4, 5, 6}, {-2000.f, 0.f, 2000.f}},  // chapter 5
      {89, {88, 89}, {-2000.f, 0.f}},          // the last chapter: no panel past the table
  };
  for (const Case& c : cases) {
    RoundListWindow w(90, 89);
    Recorder r;
    w.build(c.index, r);
    EXPECT_EQ(panelsOf(w), c.panels) << c.index;
    for (size_t k = 0; k < c.panels.size(); ++k) EXPECT_FLOAT_EQ(w.y(c.panels[k]), c.ys[k]) << c.index;
    EXPECT_EQ(w.currentIndex, c.index);
  }
  RoundListWindow w(90, 89);
  Recorder r;
  w.build(5, r);
  EXPECT_EQ(w.panelCount(), 3) << "the other 87 entries are empty";
}

TEST(RoundListWindowTest, TheShiftTowardTheNodeOfTheRound) {
  struct Case {
    float nodeY;
    float shift;
  };
  // a = node y - height / 2 + 320; only a positive a moves the panels.
  const Case cases[] = {{1000.f, 320.f}, {500.f, 0.f}, {680.f, 0.f}, {1900.f, 1220.f}};
  for (const Case& c : cases) {
    RoundListWindow w(90, 89);
    Recorder r;
    w.build(5, r);
    // With a height of 2000, a node at 1900 gives 1900 - 1000 + 320 = 1220, while one at 500 gives
    // -180 and moves nothing; 680 is the edge, exactly 0. Panel 4 is checked too, because the
    // panels must move together and keep their spacing.
    w.shiftDown(c.nodeY - w.height() / 2.f + 320.f);
    EXPECT_FLOAT_EQ(w.y(5), -c.shift) << c.nodeY;
    EXPECT_FLOAT_EQ(w.y(4), -2000.f - c.shift) << c.nodeY;
  }
}

TEST(RoundListWindowTest, StepsAtTheBoundsAndAcrossChapters) {
  struct Case {
    const char* what;
    int index;
    float prepare;  // one step before the step under test
    float step;
    std::vector<int> panels;
    int current;
    float currentY;
    std::vector<std::string> events;  // of the step under test
  };
  // Forward from chapter 5, -1990 and then -20 make -2010: past -2000 chapter 6 becomes current,
  // at -2010 + 2000 = -10. On the last chapter -800 - 150 would be -950, so the step is refused
  // and the panel stays at -800, not moved on to -900. A needed panel is made before the far one
  // is dropped.
  const Case cases[] = {
      {"an upward drag on chapter 0 snaps the panels to their rest", 0, -100.f, 150.f, {0, 1, 2}, 0, 0.f, {}},
      {"an upward drag on chapter 0 that stays below rest moves", 0, -100.f, 50.f, {0, 1, 2}, 0, -50.f, {}},
      {"a zero step does nothing", 5, 0.f, 0.f, {4, 5, 6}, 5, 0.f, {}},
      {"on the last chapter a step below -900 is dropped whole", 89, -800.f, -150.f, {88, 89}, 89, -800.f, {}},
      {"on the last chapter a step down to -900 is taken", 89, -800.f, -100.f, {88, 89}, 89, -900.f, {}},
      {"forward from 4..6 makes 7 and drops 4", 5, -1990.f, -20.f, {5, 6, 7}, 6, -10.f, {"+7", "-4"}},
      {"back from 4..6 makes 3 and drops 6", 5, 1990.f, 20.f, {3, 4, 5}, 4, 10.f, {"+3", "-6"}},
      {"forward from 0..2 on chapter 0 needs no panel", 0, -1990.f, -20.f, {0, 1, 2}, 1, -10.f, {}},
      {"back to chapter 0 needs no panel", 1, 1990.f, 20.f, {0, 1, 2}, 0, 10.f, {}},
  };
  for (const Case& c : cases) {
    RoundListWindow w(90, 89);
    Recorder r;
    w.build(c.index, r);
    w.rotate(c.prepare, r);
    // Forgets the panels made by the build and the preparing step, so that only the step under
    // test is compared.
    r.events.clear();
    w.rotate(c.step, r);
    EXPECT_EQ(panelsOf(w), c.panels) << c.what;
    EXPECT_EQ(w.currentIndex, c.current) << c.what;
    EXPECT_FLOAT_EQ(w.y(w.currentIndex), c.currentY) << c.what;
    EXPECT_EQ(r.events, c.events) << c.what;
  }
}

TEST(RoundListWindowTest, ForwardMakesTheNewPanelAboveItsNeighbour) {
  RoundListWindow w(90, 89);
  Recorder r;
  w.build(5, r);
  // One step past the chapter border: panel 6 comes to -10, so the new panel 7 belongs at 1990,
  // placed from its neighbour's present position and not from a rest position.
  w.rotate(-2010.f, r);
  ASSERT_TRUE(w.exists(7));
  EXPECT_FLOAT_EQ(w.y(7), w.y(6) + 2000.f);
  EXPECT_EQ(w.maxIndex, 7);
  EXPECT_FALSE(w.exists(4));
}

TEST(RoundListWindowTest, ADragThroughEveryChapterAndBackHoldsAtMostFourPanels) {
  RoundListWindow w(90, 89);
  Recorder r;
  w.build(0, r);
  // Steps of 137 and 151 do not divide 2000, so the borders are crossed at uneven offsets. The 89
  // chapters take about 1300 steps, well under the cap.
  for (int i = 0; i < 2000 && w.currentIndex < 89; ++i) w.rotate(-137.f, r);
  EXPECT_EQ(w.currentIndex, 89);
  // Another 6850 of drag, far more than the last chapter allows, so the floor must hold against
  // repeated steps.
  for (int i = 0; i < 50; ++i) w.rotate(-137.f, r);
  EXPECT_GE(w.y(89), RoundListWindow::LastChapterFloor) << "the last chapter stops the drag";
  // Chapter 0 can become current with its panel a little above 0, which ends this loop; the single
  // step after it must then bring the panel back to rest.
  for (int i = 0; i < 2000 && (w.currentIndex > 0 || w.y(0) < 0.f); ++i) w.rotate(151.f, r);
  EXPECT_EQ(w.currentIndex, 0);
  w.rotate(151.f, r);
  EXPECT_FLOAT_EQ(w.y(0), 0.f) << "the next upward step on chapter 0 snaps it to rest";
  EXPECT_LE(r.most, 4u);
  EXPECT_EQ(panelsOf(w), (std::vector<int>{0, 1, 2}));
}

TEST(RoundListWindowTest, ASmallerTableNeverNamesAMissingPanel) {
  RoundListWindow w(2, 1);
  Recorder r;
  w.build(0, r);
  EXPECT_EQ(panelsOf(w), (std::vector<int>{0, 1}));
  // Drags 10000 in all, though the second chapter is only 2000 away, so the window is pressed
  // against its end many times.
  for (int i = 0; i < 100; ++i) w.rotate(-100.f, r);
  EXPECT_EQ(w.currentIndex, 1);
  EXPECT_GE(w.y(1), RoundListWindow::LastChapterFloor);
  // A panel past the table would show here as "+2". No drop is accepted either, since both
  // chapters fit in the window throughout.
  for (const auto& e : r.events) EXPECT_TRUE(e == "+0" || e == "+1") << e;
}

}  // namespace
