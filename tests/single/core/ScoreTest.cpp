// The score of a removal (the Part's cases, the Clock and Letter effects, a
// combo that would wrap) and the match and combo achievement keys.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "single/SingleCap.h"
#include "single/SingleCapShadow.h"
#include "single/SingleGameManager.h"
#include "support/SingleHarness.h"

using namespace singletest;

TEST(SingleScoreTest, GainsOfTheRulesCases) {
  struct Case {
    const char* name;
    int n, a, b, round, difficulty, combo;
    int gain;
  };
  // At combo 1 with b at 0, the rows fit n × (a + 2 × (n − 3)) × difficulty: "four" is 4 × 7 × 2 =
  // 56. The later combos fit a further factor of round × 2^(combo − 1): "threeSecond" is 30 × 5 ×
  // 2 = 300. "star" adds its b: 3 + 10 = 13.
  const Case cases[] = {
      {"three", 3, 5, 0, 5, 2, 1, 30},        {"four", 4, 5, 0, 5, 2, 1, 56},        {"five", 5, 5, 0, 5, 2, 1, 90},
      {"threeSecond", 3, 5, 0, 5, 2, 2, 300}, {"threeThird", 3, 5, 0, 5, 2, 3, 600}, {"x5", 3, 6, 0, 1, 1, 1, 18},
      {"star", 3, 1, 10, 1, 1, 1, 13},        {"twoLines", 6, 1, 0, 1, 1, 1, 42},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SingleGameManager::removalGain(c.n, c.a, c.b, c.round, c.difficulty, c.combo), c.gain) << c.name;
  // A combo that would wrap the 32-bit gain (or shift by 32 and more) is held at the largest value.
  EXPECT_EQ(SingleGameManager::removalGain(10, 25, 0, 20, 4, 20), std::numeric_limits<int>::max());
  // Combo 40 would double the gain 39 times, and C++ leaves a shift that wide undefined for a
  // 32-bit int.
  EXPECT_EQ(SingleGameManager::removalGain(3, 1, 0, 1, 1, 40), std::numeric_limits<int>::max());
}

TEST(SingleScoreTest, ARemovalCountsScoresAndShowsItsTexts) {
  SingleHarness h;
  SingleGameManager& gm = h.buildScene();
  h.loadBoard({{0, 1, CapType::Red, CapBonusType::X5}, {0, 3, CapType::Red}, {0, 5, CapType::Red}});
  gm.saveData->round = 1;
  gm.saveData->difficulty = SingleRoundDifficulty::Easy;
  gm.saveData->comboTimes = 3;
  std::vector<SingleCap*> caps{h.at(0, 1), h.at(0, 3), h.at(0, 5)};
  gm.calculateScoreAndDisplayAnimations(caps);
  // 18 is the gain of the "x5" row above, and 4 is 2^(3 − 1) for combo 3.
  EXPECT_EQ(gm.saveData->score, 72.f);  // (1 × 18) × 4
  EXPECT_EQ(gm.saveData->currentRemovedCount, 3);
  std::vector<std::string> texts;
  for (auto* t : gm.willRemovedLayer()->getComponentsInChildren<engine::Text>(true)) texts.push_back(t->text());
  // The vectors compare in order, so the score's text must come before the combo's.
  EXPECT_EQ(texts, (std::vector<std::string>{"72", "COMBO3"}));
}

TEST(SingleScoreTest, CompletingTheWordBanksItsBonus) {
  struct Case {
    const char* word;
    int round, difficulty, bonus;
  };
  for (const Case& c : {Case{"WORD", 3, 2, 12000}, Case{"GO", 1, 1, 5000}}) {
    SingleHarness h;
    SingleGameManager& gm = h.buildScene();
    h.loadBoard({{0, 1, CapType::Red, CapBonusType::Letter}, {0, 3, CapType::Red}, {0, 5, CapType::Red}});
    SingleCapMatchData& d = *gm.saveData;
    d.round = c.round;
    d.difficulty = static_cast<SingleRoundDifficulty>(c.difficulty);
    d.currentWord = c.word;
    // Every slot but slot 1 is filled, and '*' marks the open one, so the single Letter cap
    // completes the word. For a word of four, "X*XX" becomes "XOXX". The bonus is expected though
    // the X's do not spell the word: what counts is that no slot is left open.
    d.playingCharArray.assign(d.currentWord.size(), u'X');
    d.playingCharArray[1] = u'*';
    h.at(0, 1)->indexChar = {static_cast<char16_t>(c.word[1]), 1};
    gm.calculateScoreAndDisplayAnimations({h.at(0, 1), h.at(0, 3), h.at(0, 5)});
    EXPECT_EQ(gm.letterScore, c.bonus) << c.word;
    EXPECT_EQ(d.playingCharArray[1], static_cast<char16_t>(c.word[1])) << c.word;
  }
}

TEST(SingleScoreTest, AchievementKeysBySizeAndCombo) {
  struct Case {
    int n, combo;
    std::vector<int> keys;
  };
  // The order of the keys matters: those for the size come first, then the one for the exact
  // combo, then 11 for combos of 3 and more. Size 6 at combo 11 gives 1, 5, then 10, then 11.
  // Combo 12 gives 11 alone, so the other combo keys need an exact hit and are not thresholds.
  const Case cases[] = {{3, 1, {}},      {5, 2, {}},       {6, 1, {1, 5}},   {7, 1, {2, 6}},   {8, 1, {3}},
                        {9, 1, {26}},    {12, 1, {4}},     {3, 3, {11}},     {3, 5, {7, 11}},  {3, 6, {29, 11}},
                        {3, 7, {8, 11}}, {3, 8, {30, 11}}, {3, 9, {31, 11}}, {3, 10, {9, 11}}, {6, 11, {1, 5, 10, 11}},
                        {3, 12, {11}}};
  for (const Case& c : cases)
    EXPECT_EQ(SingleGameManager::matchAchievementKeys(c.n, c.combo), c.keys) << c.n << " combo " << c.combo;
}
