// The moves-left count of the single board over small fixture boards, its
// trigger on one-second beats, and the hint: when it is still valid, what it
// blinks and what it costs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
const CapType kGun = CapType::Gun;
const CapType kBomb = CapType::Bomb;

// Red at (3,2) and (3,4) make a line with a Red brought into (3,6).
std::vector<CapSpec> columnThree(CapType at36) { return {{3, 2, CapType::Red}, {3, 4, CapType::Red}, {3, 6, at36}}; }

// The first list is taken by value, so the caller's board stays as it was and the caps of b come
// after those of a. Calls can nest to build larger boards.
std::vector<CapSpec> with(std::vector<CapSpec> a, const std::vector<CapSpec>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A handle whose cap is gone is skipped, so a hint with a destroyed cap gives a shorter list
// instead of a null access.
std::vector<std::pair<int, int>> cells(const std::vector<engine::Handle<SingleCap>>& caps) {
  std::vector<std::pair<int, int>> out;
  for (auto& h : caps)
    if (SingleCap* c = h.get()) out.emplace_back(c->pos.x, c->pos.y);
  return out;
}

// Counts exact matches in the log since it was last cleared, so the tests clear it right before
// the call they measure.
int count(const std::string& clip) {
  int n = 0;
  for (auto& c : engine::AudioLog::clips()) n += c == clip;
  return n;
}

std::vector<std::string> floats(SingleGameManager& gm) {
  std::vector<std::string> out;
  for (auto* t : gm.willRemovedLayer()->getComponentsInChildren<engine::Text>(true)) out.push_back(t->text());
  return out;
}
}  // namespace

TEST(SingleMovesTest, CountsAndHintsOverFixtureBoards) {
  using Cells = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    std::vector<CapSpec> board;
    int moves;
    Cells hint;
  };
  // A column steps by 2 in y, and its diagonal neighbours lie at x ± 1, y ± 1. With Blue at (3,6)
  // and Red at (4,7), their exchange puts Red at y 2, 4 and 6 of column 3: one move. A further Red
  // at (2,7) could fill the same gap, yet the count stays 1. The Green group adds a line of its
  // own through (6,5), so that board has 2 moves. Each special adds one more, but a swap takes the
  // hint from it.
  const Case cases[] = {
      {"no move", {{3, 2, CapType::Red}, {3, 4, CapType::Blue}, {4, 5, CapType::Red}}, 0, {}},
      {"only a special", {{3, 2, CapType::Red}, {5, 2, kGun}}, 1, {{5, 2}}},
      {"two specials: the first is the hint", {{5, 2, kGun}, {6, 3, kBomb}}, 2, {{5, 2}}},
      {"one swap found from both caps, counted once",
       with(columnThree(CapType::Blue), {{4, 7, CapType::Red}}),
       1,
       {{3, 6}, {4, 7}}},
      {"a second swap onto the same claimed line is not counted",
       with(columnThree(CapType::Blue), {{2, 7, CapType::Red}, {4, 7, CapType::Red}}),
       1,
       {{3, 6}, {2, 7}}},
      {"a black cap neither swaps nor counts", with(columnThree(CapType::Black), {{4, 7, CapType::Red}}), 0, {}},
      {"the hint is the last counted swap",
       with(with(columnThree(CapType::Blue), {{4, 7, CapType::Red}}),
            {{6, 1, CapType::Green}, {6, 3, CapType::Green}, {6, 5, CapType::Purple}, {7, 6, CapType::Green}}),
       2,
       {{6, 5}, {7, 6}}},
      {"a special before a swap: the swap is the hint",
       with({{0, 1, kGun}}, with(columnThree(CapType::Blue), {{4, 7, CapType::Red}})),
       2,
       {{3, 6}, {4, 7}}},
  };
  for (const Case& c : cases) {
    SingleHarness h;
    SingleGameManager& gm = h.buildScene();
    h.loadBoard(c.board);
    // The count tries its exchanges on the live board. Both lists follow the dictionary's entry
    // order, so two colours left exchanged would show even though the board still held the same
    // set of colours.
    std::vector<CapColor> before;
    for (auto& e : gm.saveData->capDic.entries()) before.push_back(e.value->surfaceColor);
    EXPECT_EQ(gm.countMovesNow(), c.moves) << c.name;
    EXPECT_EQ(cells(gm.lastHintCaps), c.hint) << c.name;
    std::vector<CapColor> after;
    for (auto& e : gm.saveData->capDic.entries()) after.push_back(e.value->surfaceColor);
    EXPECT_EQ(after, before) << c.name << ": the trial exchanges put every colour back";
  }
}

TEST(SingleMovesTest, TheCountStartsOnAOneSecondBeatOnlyOnASettledBoardThatWantsIt) {
  struct Case {
    const char* name;
    bool wanted, touch, running;
    int combo;
    bool counts;
  };
  const Case cases[] = {{"settled and wanted", true, true, false, 0, true},
                        {"not wanted", false, true, false, 0, false},
                        {"touch off", true, false, false, 0, false},
                        {"a combo runs", true, true, false, 1, false},
                        {"a count runs", true, true, true, 0, false}};
  for (const Case& c : cases) {
    SingleHarness h;
    SingleGameManager& gm = h.buildScene();
    // This board holds exactly one move, so a count that ran leaves 1 in possibleMoves.
    h.loadBoard(with(columnThree(CapType::Blue), {{4, 7, CapType::Red}}));
    gm.touchEnable = c.touch;
    gm.saveData->comboTimes = c.combo;
    gm.isAsyncOperating = c.running;
    gm.needCountMovesLeft = c.wanted;
    // No count can give -1, so it tells "no count ran" apart from "a count found nothing".
    gm.possibleMoves = -1;
    // Starting the sum at zero ties the beat to the steps below, whatever building the scene had
    // added.
    gm.laterDetal = 0.f;
    h.steps(45);  // 0.9 s: no beat yet
    EXPECT_EQ(gm.possibleMoves, -1) << c.name;
    h.steps(15);  // past 1 s
    // 60 steps of 0.02 s make 1.2 s. A reset at about 1 s leaves some 0.2 s, while a sum that was
    // never reset would stand at 1.2.
    EXPECT_LT(gm.laterDetal, 0.5f) << c.name << ": the beat resets the sum whatever the conditions";
    EXPECT_EQ(gm.possibleMoves, c.counts ? 1 : -1) << c.name;
    // Only a count that ran takes back the request. When a condition blocks it, the flag stays set
    // for a later beat.
    EXPECT_EQ(gm.needCountMovesLeft, c.wanted && !c.counts) << c.name;
    // In the case that counts, the flag must be false again, so the count has ended within these
    // steps. A flag that was already set must not be cleared by the beat.
    EXPECT_EQ(gm.isAsyncOperating, c.running) << c.name;
  }
}

TEST(SingleMovesTest, TheHintCostsFivePercentRoundedHalfToEvenWhileTheScoreStaysAboveZero) {
  struct Case {
    float score, after;
    std::vector<std::string> shown;
  };
  // 5 % of 30 is 1.5, which rounds to 2, and 5 % of 50 is 2.5, which also rounds to 2. 5 % of 10
  // is 0.5, which rounds to 0: the score stays and no text appears, but the hint still plays its
  // sound.
  const Case cases[] = {{1000.f, 950.f, {"-50"}}, {30.f, 28.f, {"-2"}}, {10.f, 10.f, {}},
                        {0.f, 0.f, {}},           {25.f, 24.f, {"-1"}}, {50.f, 48.f, {"-2"}}};
  for (const Case& c : cases) {
    SingleHarness h;
    SingleGameManager& gm = h.buildScene();
    h.loadBoard(with(columnThree(CapType::Blue), {{4, 7, CapType::Red}}));
    // The hint uses the caps recorded by the last count, so the count has to run first.
    ASSERT_EQ(gm.countMovesNow(), 1);
    gm.saveData->score = c.score;
    engine::AudioLog::clear();
    gm.hint();
    EXPECT_EQ(gm.saveData->score, c.after) << c.score;
    EXPECT_EQ(floats(gm), c.shown) << c.score;
    EXPECT_EQ(count("Audio/hint"), 1) << c.score;
    EXPECT_EQ(count("Audio/wrong"), 0) << c.score;
    // Where nothing was deducted there is no text, and this loop checks nothing.
    for (auto* t : gm.willRemovedLayer()->getComponentsInChildren<engine::Text>(true)) {
      const engine::Vector3 at = t->object().transform().localPosition();
      EXPECT_EQ(at.x, 560.f);
      EXPECT_EQ(at.y, 120.f);
    }
  }
}

TEST(SingleMovesTest, AHintWhoseCapsLeftTheirCellsOrWhileACountRunsIsWrong) {
  struct Case {
    const char* name;
    int change;  // 0 none, 1 a hint cap removed, 2 a hint cap moved, 3 a count runs, 4 nothing found
    bool valid;
  };
  const Case cases[] = {{"in place", 0, true},
                        {"a hint cap left the board", 1, false},
                        {"a hint cap moved", 2, false},
                        {"a count runs", 3, false},
                        {"no hint", 4, false}};
  for (const Case& c : cases) {
    SingleHarness h;
    SingleGameManager& gm = h.buildScene();
    // A single cap offers no move, so the count in case 4 leaves no hint behind.
    h.loadBoard(c.change == 4 ? std::vector<CapSpec>{{3, 2, CapType::Red}}
                              : with(columnThree(CapType::Blue), {{4, 7, CapType::Red}}));
    // The count records (3,6) and (4,7) as the hint. The changes below come after it, so the
    // record is outdated when hint() reads it.
    gm.countMovesNow();
    gm.saveData->score = 1000.f;
    // Only cases 1 and 2 use t. The board of case 4 has no cap at (4,7).
    SingleCap* t = h.at(4, 7);
    if (c.change == 1) gm.removeSafeDic(t->pos);
    if (c.change == 2) {
      // The dictionary is keyed by cell, so the cap must leave it while pos still names the old
      // cell, and enter it again once pos is new. Board and cap then agree, and only the hint is
      // out of date.
      gm.removeSafeDic(t->pos);
      t->setCapPosition({4, 9});
      gm.addSafeDic(t->pos, t);
    }
    if (c.change == 3) gm.isAsyncOperating = true;
    engine::AudioLog::clear();
    gm.hint();
    EXPECT_EQ(count("Audio/hint"), c.valid ? 1 : 0) << c.name;
    EXPECT_EQ(count("Audio/wrong"), c.valid ? 0 : 1) << c.name;
    // A refused hint costs nothing; a valid one takes 5 % of 1000.
    EXPECT_EQ(gm.saveData->score, c.valid ? 950.f : 1000.f) << c.name;
  }
}

TEST(SingleMovesTest, AHintMadeAfterAMoveThatLeftItsCapsInPlaceStillBlinks) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.loadBoard(with(with(columnThree(CapType::Blue), {{4, 7, CapType::Red}}), {{0, 1, CapType::Pink}}));
  gm.countMovesNow();
  gm.removeSafeDic({0, 1});  // elsewhere on the board a cap left
  engine::AudioLog::clear();
  gm.hint();
  // Validity hangs on the hint's own two caps, not on whether the board has changed since the
  // count.
  EXPECT_EQ(count("Audio/hint"), 1);
}
