// The fill of a new board and the creation of caps: the cell order and its
// timings, no line over many seeds, the creation draws, the bonus rules by the
// row's kind, the letter hand-back, the bound of the no-line redraw, fixed caps,
// the music, and tables that cannot make caps.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/BoardRandom.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/SceneObject.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
std::vector<std::string> cellsOf(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i < to; ++i) out.push_back(SingleGameManager::fillCell(i).ToPosKey());
  return out;
}
}  // namespace

TEST(SingleFillTest, VisitsTheSixtyCellsInItsSnake) {
  EXPECT_EQ(cellsOf(0, 4), (std::vector<std::string>{"1,0", "3,0", "5,0", "7,0"}));
  EXPECT_EQ(cellsOf(4, 12), (std::vector<std::string>{"7,2", "6,1", "5,2", "4,1", "3,2", "2,1", "1,2", "0,1"}));
  EXPECT_EQ(cellsOf(12, 15), (std::vector<std::string>{"0,3", "1,4", "2,3"}));
  EXPECT_EQ(SingleGameManager::fillCell(59).ToPosKey(), "0,13");
  std::set<std::string> all;
  for (int i = 0; i < 60; ++i) {
    EXPECT_TRUE(SingleGameManager::fillCell(i).isOnBoard()) << i;
    all.insert(SingleGameManager::fillCell(i).ToPosKey());
  }
  EXPECT_EQ(all.size(), 60u);
}

TEST(SingleFillTest, CapsDropInTurnAndTheEndComesAfterTheLastLanding) {
  SingleHarness h;
  SingleFixture f;
  h.startRound(f, 3);
  SingleGameManager& gm = h.gm();
  EXPECT_EQ(gm.saveData->capDic.size(), 60u);
  EXPECT_FALSE(gm.touchEnable);
  const std::vector<std::string> clips = engine::AudioLog::clips();
  EXPECT_NE(std::find(clips.begin(), clips.end(), "Audio/intro_horizLine"), clips.end());
  EXPECT_NE(std::find(clips.begin(), clips.end(), "Audio/bg"), clips.end());
  SingleCap* last = h.at(0, 13);
  EXPECT_EQ(last->transform().localPosition().y, 1520.f);
  // The last cap waits 59/54 s (55 fixed steps) and falls 0.176 s more: about 64 steps in all.
  int steps = 0;
  while (!gm.touchEnable && steps < 200) {
    h.steps(1);
    ++steps;
    if (steps == 54) {
      EXPECT_EQ(last->transform().localPosition().y, 1520.f);
    }
  }
  EXPECT_GE(steps, 63);
  EXPECT_LE(steps, 66);
  EXPECT_EQ(last->transform().localPosition().y, gm.glPositionByCapPosition({0, 13}).y);
}

TEST(SingleFillTest, TheCheckedFillLeavesNoLineOverManySeeds) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SingleHarness h;
    SingleFixture f;
    f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 0.5f}};
    h.startRound(f, seed);
    ASSERT_EQ(h.gm().saveData->capDic.size(), 60u) << seed;
    EXPECT_FALSE(h.anyLine()) << seed;
  }
}

TEST(SingleFillTest, CreationDrawsFollowTheTable) {
  struct Counts {
    std::map<int, int> types, colours;
    int bonuses = 0, caps = 0;
  };
  auto fill = [](std::vector<std::pair<int, float>> table, float bonusPr, SingleRoundType kind, int seeds) {
    Counts c;
    for (int seed = 1; seed <= seeds; ++seed) {
      SingleHarness h;
      SingleFixture f;
      f.presentCaps = table;
      f.bonusPr = bonusPr;
      f.kind = kind;
      h.startRound(f, static_cast<uint64_t>(seed));
      for (auto& e : h.gm().saveData->capDic.entries()) {
        ++c.caps;
        ++c.types[static_cast<int>(e.value->type)];
        ++c.colours[static_cast<int>(e.value->surfaceColor)];
        // Letters come from the word's hand-out, counted apart from the drawn bonuses.
        c.bonuses += e.value->bonusType != CapBonusType::None && e.value->bonusType != CapBonusType::Letter;
        if (kind != SingleRoundType::Arcade) {
          EXPECT_NE(e.value->bonusType, CapBonusType::Clock);
        }
        EXPECT_NE(e.value->bonusType, CapBonusType::Coin);
      }
    }
    return c;
  };
  // Only bombs, Black among their colours, none with a bonus.
  Counts bombs = fill({{305, 1.f}}, 1.f, SingleRoundType::Classic, 3);
  EXPECT_EQ(bombs.types[305], bombs.caps);
  EXPECT_GT(bombs.colours[200], 0);
  EXPECT_EQ(bombs.bonuses, 0);
  EXPECT_EQ(bombs.colours.size(), 8u);
  // Green kept in 0.3 of the draws, else a random plain colour: green comes out about 0.4 of the time.
  Counts green = fill({{101, 0.3f}}, 0.f, SingleRoundType::Classic, 20);
  const double share = static_cast<double>(green.types[101]) / green.caps;
  EXPECT_NEAR(share, 0.4, 0.06);
  // Every plain cap draws a bonus at bonusPr 1; about 2/7 are dropped (Coin, Clock) outside Arcade rounds
  // and 1/7 (Coin) in them; the Letter draws are the word's.
  Counts classic = fill({{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}}, 1.f, SingleRoundType::Classic, 10);
  Counts arcade = fill({{100, 1.f}, {101, 1.f}, {102, 1.f}, {103, 1.f}}, 1.f, SingleRoundType::Arcade, 10);
  EXPECT_NEAR(static_cast<double>(classic.bonuses) / classic.caps, 4.0 / 7.0, 0.08);
  EXPECT_NEAR(static_cast<double>(arcade.bonuses) / arcade.caps, 5.0 / 7.0, 0.08);
  EXPECT_EQ(fill({{100, 1.f}, {101, 1.f}, {102, 1.f}}, 0.f, SingleRoundType::Classic, 2).bonuses, 0);
}

TEST(SingleFillTest, ALetterCapThrownAwayGivesItsLetterBack) {
  SingleHarness h;
  SingleFixture f;
  f.presentCaps = {{100, 1.f}, {101, 1.f}};  // two colours: many draws make lines
  f.bonusPr = 1.f;
  h.prepareRound(f, 5);
  SingleGameManager& gm = h.gm();
  SingleCapMatchData& d = *gm.saveData;
  d.currentWord = "BONUSWORDLETTERS";
  d.playingCharArray.assign(d.currentWord.size(), u'*');
  for (char ch : d.currentWord) d.currentWordSpawnArray.push_back(static_cast<char16_t>(ch));
  gm.startGame();
  // Every letter is either on a cap of the board or back in the spawn list, once.
  std::multiset<int> slots;
  for (auto& e : d.capDic.entries())
    if (e.value->bonusType == CapBonusType::Letter) {
      slots.insert(e.value->indexChar.i);
      EXPECT_EQ(e.value->indexChar.c, static_cast<char16_t>(d.currentWord[static_cast<size_t>(e.value->indexChar.i)]));
    }
  for (size_t i = 0; i < d.currentWordSpawnArray.size(); ++i)
    if (d.currentWordSpawnArray[i] != u'*') slots.insert(static_cast<int>(i));
  EXPECT_EQ(slots.size(), d.currentWord.size());
  EXPECT_EQ(std::set<int>(slots.begin(), slots.end()).size(), d.currentWord.size());
}

TEST(SingleFillTest, AOneColourTableReachesTheRedrawBoundAndStillFills) {
  SingleHarness h;
  SingleFixture f;
  f.presentCaps = {{102, 1.f}};
  h.startRound(f, 1);
  ASSERT_TRUE(h.gm().setupError().empty());
  EXPECT_EQ(h.gm().saveData->capDic.size(), 60u);
  EXPECT_FALSE(h.anyLine());
  ASSERT_TRUE(h.runUntilIdle());
}

TEST(SingleFillTest, FixedCapsStayAndDropInAtTheirTurn) {
  SingleHarness h;
  SingleFixture f;
  f.fixedCaps = {{200, 200, 3, 6}, {101, 101, 0, 13}};
  h.startRound(f, 2);
  SingleGameManager& gm = h.gm();
  ASSERT_EQ(gm.saveData->capDic.size(), 60u);
  EXPECT_EQ(h.at(3, 6)->type, CapType::Black);
  EXPECT_EQ(h.at(0, 13)->type, CapType::Green);
  EXPECT_EQ(gm.saveData->capDic.keys().front(), "3,6");  // entered before the fill
  EXPECT_EQ(h.at(0, 13)->transform().localPosition().y, 1520.f);
  ASSERT_TRUE(h.runUntilIdle());
}

TEST(SingleFillTest, TheMusicFollowsTheRowsKind) {
  const std::pair<SingleRoundType, const char*> cases[] = {{SingleRoundType::Classic, "Audio/bg"},
                                                           {SingleRoundType::Memory, "Audio/bonus_round_bg"}};
  for (auto [kind, music] : cases) {
    SingleHarness h;
    SingleFixture f;
    f.kind = kind;
    h.startRound(f, 1);
    const auto clips = engine::AudioLog::clips();
    EXPECT_NE(std::find(clips.begin(), clips.end(), music), clips.end()) << music;
  }
}

TEST(SingleFillTest, TablesThatCannotMakeCapsFailTheSetUpOrLoseTheirBadRows) {
  {
    SingleHarness h;
    SingleFixture f;
    f.presentCaps = {{107, 1.f}, {201, 1.f}, {100, 1.f}, {101, 1.f}, {102, 1.f}};
    h.startRound(f, 1);
    EXPECT_TRUE(h.gm().setupError().empty());
    EXPECT_EQ(h.gm().presentCaps.size(), 3u);
    EXPECT_EQ(h.gm().saveData->capDic.size(), 60u);
  }
  {
    SingleHarness h;
    SingleFixture f;
    f.presentCaps = {};
    h.startRound(f, 1);
    EXPECT_NE(h.gm().setupError().find("Test/SinglePresentCaps"), std::string::npos) << h.gm().setupError();
    EXPECT_TRUE(h.gm().saveData->capDic.empty());
    EXPECT_FALSE(h.gm().roundStarted());
  }
}

TEST(SingleFillTest, CreationDrawsFromTheLogicStreamInTheRulesOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, float>> table;
  };
  for (const Case& c :
       {Case{"keptOrRedrawn", {{101, 0.3f}, {102, 1.f}}}, Case{"paint", {{304, 1.f}}}, Case{"bomb", {{305, 1.f}}}}) {
    SingleHarness h;
    SingleFixture f;
    f.presentCaps = c.table;
    f.bonusPr = 0.5f;
    h.startRound(f, 21);
    ASSERT_TRUE(h.runUntilIdle());
    SingleGameManager& gm = h.gm();
    for (int i = 0; i < 30; ++i) {
      // The same draws, made on a copy of the stream: row, keep test, plain kind, colour, bonus test, bonus.
      engine::Random copy = BoardRandom::logic();
      const auto& row = c.table[static_cast<size_t>(copy.range(0, static_cast<int>(c.table.size())))];
      int type = row.first;
      if (row.second < 1.f && !(row.second * 100.f > static_cast<float>(copy.range(0, 100))))
        type = copy.range(100, 107);
      int colour = type;
      if (type == 304) colour = copy.range(100, 107);
      if (type == 305) {
        const int drawn = copy.range(100, 108);
        colour = drawn == 107 ? 200 : drawn;
      }
      int bonus = 0;
      if (type < 200 && 50.f > static_cast<float>(copy.range(0, 100))) bonus = copy.range(1, 8);
      if (bonus == 5 || bonus == 6 || bonus == 7) bonus = 0;  // Coin; Clock outside Arcade; no word
      SingleCap* cap = gm.createCap();
      ASSERT_NE(cap, nullptr);
      EXPECT_EQ(static_cast<int>(cap->type), type) << c.name << " " << i;
      if (colour != -1) {
        EXPECT_EQ(static_cast<int>(cap->surfaceColor), colour) << c.name << " " << i;
      }
      EXPECT_EQ(static_cast<int>(cap->bonusType), bonus) << c.name << " " << i;
      engine::SceneObject::destroyImmediate(&cap->capShadow->object());
      engine::SceneObject::destroyImmediate(&cap->object());
    }
  }
}
