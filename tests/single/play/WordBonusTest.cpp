// The word bonus of the single-player board: the word's states and its slots,
// the word points, the hand-out's 61 draws, the completion banked once
// whichever of the win and the completion comes first, the completion's
// clearing and next word, the collected letters restored after a load, a
// survival round after a completed word, and a round without words.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameManager.h"
#include "app/records/LocalRecords.h"
#include "app/records/TextRecords.h"
#include "board/BoardRandom.h"
#include "board/core/WordBonus.h"
#include "board/letters/Letter.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/NSEntityFactory.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleLayers.h"
#include "support/SingleHarness.h"

using namespace singletest;

namespace {
// Builds the word table as tab-separated text: two heading rows, then one row for each word with
// ids counted from 1. An empty list leaves the headings alone, which gives a table without words.
// Call it before the round starts or loads, since the word is drawn from this table.
void setWords(const std::vector<std::string>& words) {
  std::string t = "id\tword\n编号\t单词\n";
  int id = 1;
  for (const std::string& w : words) t += std::to_string(id++) + "\t" + w + "\n";
  NSEntityFactory::createBySource<Words>("Data/Tables/Words", t);
}

// The match data keep their letters as a vector of char16_t, so the expected strings are turned
// into the same type to be compared whole.
std::vector<char16_t> chars(const std::u16string& s) { return {s.begin(), s.end()}; }

engine::Transform& bar(SingleGameManager& gm) { return gm.lettersController->transform(); }

// Collects the active bar children that carry a T, in child order, so callers can index the result
// by position. Hidden children are left out.
template <class T>
std::vector<T*> onBar(SingleGameManager& gm) {
  std::vector<T*> out;
  for (engine::Transform* child : bar(gm).children())
    if (auto* c = child->object().getComponent<T>(); c && child->object().activeSelf()) out.push_back(c);
  return out;
}

int clipCount(const std::string& clip) {
  const auto clips = engine::AudioLog::clips();
  return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
}

// A scene ready for a round, with the word list given.
struct Words1 {
  // Prepares the round but does not start it, so a test can call single steps of the word's life
  // by hand. The words go in after prepareRound and before anything draws a word.
  explicit Words1(const std::vector<std::string>& words, SingleFixture fx = {}) : f(fx) {
    h.prepareRound(f, 7);
    setWords(words);
  }
  SingleGameManager& gm() { return h.gm(); }
  SingleFixture f;
  SingleHarness h;
};
}  // namespace

// Takes one word through its whole life on a prepared scene without starting the game. The steps
// build on each other, so their order matters.
TEST(SingleWordTest, AWordIsDrawnSlottedHandedOutCollectedAndCleared) {
  Words1 w({"HEXA"});
  SingleGameManager& gm = w.gm();
  SingleCapMatchData& d = *gm.saveData;
  EXPECT_TRUE(gm.isWordAddCompleted());  // also for empty lists
  EXPECT_TRUE(gm.isWordCompleted());
  gm.resetCurrentWord();
  EXPECT_EQ(d.currentWord, "HEXA");
  // The two arrays share the word's indices but run in opposite directions: the playing array
  // starts as stars and gains a letter when one is collected, while the spawn array starts as the
  // word and a letter becomes a star when it is handed out.
  EXPECT_EQ(d.playingCharArray, chars(u"****"));
  EXPECT_EQ(d.currentWordSpawnArray, chars(u"HEXA"));
  // Four slots centred: the bar at 30 - 30 × 4, the slots 60 apart, named by index.
  EXPECT_FLOAT_EQ(bar(gm).localPosition().x, -90.f);
  auto slots = onBar<LetterBG>(gm);
  ASSERT_EQ(slots.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(slots[static_cast<size_t>(k)]->object().name(), std::to_string(k));
    EXPECT_FLOAT_EQ(slots[static_cast<size_t>(k)]->transform().localPosition().x, 60.f * k);
  }
  gm.resetCurrentWord();  // a current word stays
  EXPECT_EQ(onBar<LetterBG>(gm).size(), 4u);
  EXPECT_FALSE(gm.isWordAddCompleted());
  EXPECT_FALSE(gm.isWordCompleted());

  // The letters may be handed out in any order, so they are sorted by index before the comparison.
  // Once four are out, a further call gives the null character with index -1 instead of repeating
  // a letter.
  std::vector<IndexChar> handed;
  for (int k = 0; k < 4; ++k) handed.push_back(gm.charByWordSpawn());
  EXPECT_TRUE(gm.isWordAddCompleted());
  EXPECT_EQ(gm.charByWordSpawn(), (IndexChar{u'\0', -1}));
  std::sort(handed.begin(), handed.end(), [](const IndexChar& a, const IndexChar& b) { return a.i < b.i; });
  for (int k = 0; k < 4; ++k) EXPECT_EQ(handed[static_cast<size_t>(k)], (IndexChar{u"HEXA"[k], k}));

  // One collect call with its expected answer, and the pending word points after it. The rows run
  // in order on the same word, so each depends on those before it.
  struct Collect {
    IndexChar letter;
    bool taken;
    int letterScore;
  };
  // A refused letter must leave its slot open: Z at index 1 is turned down and E at index 1 is
  // still taken afterwards. A at index 7 lies past the four letters, so the right character alone
  // is not enough; the index has to match too.
  const Collect collects[] = {
      {{u'H', 0}, true, 0},  {{u'H', 0}, false, 0},  // collected already
      {{u'Z', 1}, false, 0},                         // not this word's letter
      {{u'E', 1}, true, 0},  {{u'X', 2}, true, 0},
      {{u'A', 7}, false, 0}, {{u'A', 3}, true, 5000},  // complete: max(4 × 1 × 1 × 500, 5000)
  };
  for (const Collect& c : collects) {
    SCOPED_TRACE(c.letter.i);
    EXPECT_EQ(gm.collectLetter(c.letter), c.taken);
    EXPECT_EQ(gm.letterScore, c.letterScore);
  }
  EXPECT_TRUE(gm.isWordCompleted());
  gm.clearCurrentWord();
  EXPECT_TRUE(d.currentWord.empty());
  EXPECT_TRUE(d.playingCharArray.empty());
  EXPECT_TRUE(d.currentWordSpawnArray.empty());
  // The word's data are empty at once, but the bar's children are only checked after a step has
  // run.
  w.h.steps(1);
  EXPECT_TRUE(bar(gm).children().empty());
  gm.clearCurrentWord();  // nothing to clear
  EXPECT_TRUE(d.currentWord.empty());
}

// The points are length × round × difficulty factor × 500, with 5000 as the least. The factors are
// 1, 2, 3 and 4 from Easy to Mad: BONUS gives 5 × 1 × 1 × 500 = 2500 and is raised to 5000, while
// PUZZLE gives 6 × 4 × 2 × 500 = 24000.
TEST(SingleWordTest, TheWordPointsGrowWithLengthRoundAndDifficultyFrom5000) {
  struct Case {
    const char* word;
    int round;
    SingleRoundDifficulty difficulty;
    int points;
  } cases[] = {
      {"BONUS", 1, SingleRoundDifficulty::Easy, 5000},
      {"PUZZLE", 4, SingleRoundDifficulty::Medium, 24000},
      {"CAP", 19, SingleRoundDifficulty::Mad, 114000},
      {"SPECTACULAR", 20, SingleRoundDifficulty::Hard, 330000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Words1 w({c.word});
    SingleGameManager& gm = w.gm();
    // Round and difficulty enter the points when the last letter is collected, so they are set
    // before that.
    gm.saveData->round = c.round;
    gm.saveData->difficulty = c.difficulty;
    gm.resetCurrentWord();
    const std::u16string letters = boardcore::wordLetters(c.word);
    // The letters are collected without having been handed out: collectLetter goes by the playing
    // array, and only the last letter sets the points.
    for (size_t i = 0; i < letters.size(); ++i) gm.collectLetter({letters[i], static_cast<int>(i)});
    EXPECT_EQ(gm.letterScore, c.points);
  }
}

TEST(SingleWordTest, TheHandOutStopsAfter61DrawsAndLeavesTheRestToLaterCaps) {
  struct Case {
    const char* name;
    int plainWithoutBonus;  // caps that can take a letter
    int lettersOnCaps;
  } cases[] = {{"no cap can take a letter", 0, 0}, {"two caps can", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Words1 w({"HEXA"});
    SingleGameManager& gm = w.gm();
    std::vector<CapSpec> board = SingleHarness::backgroundBoard({});
    // A cap that already has a bonus cannot take a letter, so X2 on the others leaves exactly the
    // first plainWithoutBonus caps open.
    for (size_t i = 0; i < board.size(); ++i)
      board[i].bonus = static_cast<int>(i) < c.plainWithoutBonus ? CapBonusType::None : CapBonusType::X2;
    w.h.loadBoard(board);
    // A copy of the generator taken before the hand-out, so the same draws can be replayed on it.
    // If both then give the same next value, addLetters used the expected number of draws.
    engine::Random expected = BoardRandom::logic();
    gm.addLetters();
    int onCaps = 0;
    for (auto& e : gm.saveData->capDic.entries())
      if (e.value->bonusType == CapBonusType::Letter) ++onCaps;
    EXPECT_EQ(onCaps, c.lettersOnCaps);
    int left = 0;
    // Counts the letters still waiting for a cap. With two of four placed, two remain, so a letter
    // is taken from the word only when a cap receives it.
    for (char16_t ch : gm.saveData->currentWordSpawnArray) left += ch != u'*';
    EXPECT_EQ(left, 4 - c.lettersOnCaps);
    if (c.lettersOnCaps == 0) {
      // The word, then exactly 61 draws of a cap.
      expected.range(0, 1);
      for (int k = 0; k < 61; ++k) expected.range(0, 60);
      EXPECT_EQ(BoardRandom::logic().next(), expected.next());
    }
  }
}

// The points wait in letterScore and are moved to the score once, by whichever event comes first;
// the later one must find nothing left to add.
TEST(SingleWordTest, TheCompletionIsBankedOnceWhetherTheWinOrTheCompletionComesFirst) {
  struct Case {
    const char* name;
    int lettersLeft;  // collected by the one removal
    bool winFirst;
  } cases[] = {
      {"the win first", 1, true},
      {"the completion first", 1, false},
      {"two letters in one removal", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SingleHarness h;
    SingleFixture f;
    h.prepareRound(f, 5);
    setWords({"CAP"});
    SingleGameManager& gm = h.gm();
    gm.startGame();
    ASSERT_TRUE(h.runUntilIdle());
    SingleCapMatchData& d = *gm.saveData;
    ASSERT_EQ(d.currentWord, "CAP");
    // The A (and the P) are on two caps, the rest collected.
    d.currentWordSpawnArray = chars(u"***");
    d.playingCharArray = c.lettersLeft == 1 ? chars(u"C*P") : chars(u"C**");
    // Removes the letters and bonuses the started round put on its caps, so only the caps chosen
    // below carry a letter of the word.
    for (auto& e : d.capDic.entries()) {
      e.value->bonusType = CapBonusType::None;
      e.value->indexChar = {};
    }
    std::vector<SingleCap*> removed{h.at(3, 0)};
    if (c.lettersLeft == 2) removed.push_back(h.at(3, 14));
    engine::AudioLog::clear();
    const float before = d.score;
    // What the removal does with a Letter cap: the score step collects it, the cap's letter flies.
    for (size_t k = 0; k < removed.size(); ++k) {
      // The k-th removed cap carries the letter at word index k + 1: A at 1 and, in the two-letter
      // case, P at 2. The C at index 0 is already collected.
      removed[k]->bonusType = CapBonusType::Letter;
      removed[k]->indexChar = {u"AP"[k], static_cast<int>(k) + 1};
      EXPECT_TRUE(gm.collectLetter(removed[k]->indexChar));
      gm.startLetterFlyAnimation(removed[k]);
    }
    EXPECT_EQ(gm.letterScore, 5000);
    EXPECT_EQ(clipCount("Audio/bonus5_fly"), static_cast<int>(removed.size()));
    if (c.winFirst) gm.goNextRound();
    // The flight: the distance over the screen height × 4 s.
    ASSERT_TRUE(h.engine().runUntil([&] { return clipCount("Audio/bonus5_word_completed") > 0; }, 250, kStep));
    EXPECT_GE(clipCount("Audio/bonus5_setup"), 1);  // the first arrival that finds the word complete
    EXPECT_EQ(gm.letterScore, 0);
    EXPECT_FLOAT_EQ(d.score, before + 5000.f);
    if (!c.winFirst) {
      // Cleared at 3 s or more, a new word 1 s or more after that.
      int cleared = 0, next = 0;
      // 260 steps cover 5.2 s, enough for the 3 s and the 1 s together. The tolerance of 0.021 s
      // lets either event come one fixed step early or late. An event that never happens leaves
      // its step at 0 and fails the check.
      for (int step = 1; step <= 260 && !next; ++step) {
        h.steps(1);
        if (!cleared && d.currentWord.empty()) cleared = step;
        if (cleared && !d.currentWord.empty()) next = step;
      }
      EXPECT_NEAR(cleared * kStep, 3.f, 0.021f);
      EXPECT_NEAR((next - cleared) * kStep, 1.f, 0.021f);
      EXPECT_EQ(d.currentWord, "CAP");
      EXPECT_EQ(onBar<LetterBG>(gm).size(), 3u);
      gm.goNextRound();
    }
    // Six more seconds give a second banking time to show up. With two letters the setup sound
    // plays for each arrival, yet the completion sound and the 5000 points come once.
    h.steps(300);
    EXPECT_EQ(clipCount("Audio/bonus5_setup"), static_cast<int>(removed.size()));
    EXPECT_EQ(clipCount("Audio/bonus5_word_completed"), 1);
    EXPECT_FLOAT_EQ(d.score, before + 5000.f);
    EXPECT_FLOAT_EQ(GameManager::current()->currentSingleRoundData->score, before + 5000.f);
  }
}

// Each case saves a hand-made word state with one harness and loads it with a second on the same
// device. The inner block ends the first harness before the second one starts.
TEST(SingleWordTest, CollectedLettersComeBackOnTheirSlotsAfterALoad) {
  struct Case {
    // In the played string a star is a letter still missing; in the spawn string it is a letter
    // already handed out. With *T*R played, S and A are still to be given to caps.
    const char* name;
    std::u16string played;
    std::u16string spawn;
    bool mismatch;
  } cases[] = {
      {"two of four collected", u"*T*R", u"S*A*", false},
      {"a bar shorter than the word", u"*T*", u"S*A", true},
      {"a word saved complete makes way for a new one", u"STAR", u"****", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      SingleHarness h;
      SingleFixture f;
      h.prepareRound(f, 3);
      setWords({"STAR"});
      h.gm().startGame();
      ASSERT_TRUE(h.runUntilIdle());
      SingleCapMatchData& d = *h.gm().saveData;
      for (auto& e : d.capDic.entries()) {
        e.value->bonusType = CapBonusType::None;
        e.value->indexChar = {};
      }
      d.currentWord = "STAR";
      d.playingCharArray = chars(c.played);
      d.currentWordSpawnArray = chars(c.spawn);
      h.gm().saveGame();
    }
    SingleHarness h(SingleHarness::Device::Same);
    SingleFixture f;
    h.prepareRound(f, 3);
    setWords({"STAR"});
    // The capture has to exist before loadGame, because the length mismatch is logged during the
    // load.
    engine::LogCapture log;
    h.gm().loadGame();
    ASSERT_TRUE(h.gm().roundStarted()) << h.gm().setupError();
    EXPECT_EQ(log.contains("addLetter is failed playingCharArray.Count != letterBGs.Length", engine::LogLevel::Error),
              c.mismatch);
    SingleGameManager& gm = h.gm();
    // A finished word is replaced during the load. The list holds only STAR, so the name cannot
    // show the change; the reset arrays and the empty slots do.
    if (c.played == u"STAR") {
      h.steps(1);
      EXPECT_EQ(gm.saveData->playingCharArray, chars(u"****"));
      EXPECT_EQ(gm.saveData->currentWordSpawnArray, chars(u"STAR"));
      EXPECT_EQ(onBar<LetterBG>(gm).size(), 4u);
      EXPECT_TRUE(onBar<Letter>(gm).empty());
      continue;
    }
    EXPECT_EQ(onBar<LetterBG>(gm).size(), 4u);
    EXPECT_FLOAT_EQ(bar(gm).localPosition().x, -90.f);
    const auto letters = onBar<Letter>(gm);
    // A restored letter stands at 60 × its index: T at index 1 gives 60 and R at index 3 gives
    // 180. The short array ends before index 3, so only T comes back there, and the bar still has
    // four slots for the word.
    ASSERT_EQ(letters.size(), c.mismatch ? 1u : 2u);
    EXPECT_EQ(letters[0]->letterTxt_->text(), "T");
    EXPECT_FLOAT_EQ(letters[0]->transform().localPosition().x, 60.f);
    EXPECT_FALSE(letters[0]->letterbg_->object().activeSelf());
    if (!c.mismatch) {
      EXPECT_EQ(letters[1]->letterTxt_->text(), "R");
      EXPECT_FLOAT_EQ(letters[1]->transform().localPosition().x, 180.f);
    }
  }
}

TEST(SingleWordTest, AnEmptyWordListLeavesTheRoundWithoutAWordLoggedOnce) {
  SingleFixture f;
  // With the bonus chance at 1 the caps have every occasion to ask for a letter, yet the missing
  // word must be logged once and no cap may become a Letter cap.
  f.bonusPr = 1.f;
  Words1 w({}, f);
  engine::LogCapture log;
  w.gm().startGame();
  ASSERT_TRUE(w.gm().roundStarted());
  ASSERT_TRUE(w.h.runUntilIdle());
  EXPECT_TRUE(w.gm().saveData->currentWord.empty());
  int lines = 0;
  for (const auto& line : log.lines()) lines += line.text.find("the word list gives no word") != std::string::npos;
  EXPECT_EQ(lines, 1);
  for (auto& e : w.gm().saveData->capDic.entries()) EXPECT_NE(e.value->bonusType, CapBonusType::Letter);
  EXPECT_TRUE(onBar<LetterBG>(w.gm()).empty());
}

// The saved word and the later list differ on purpose: finding HEXA after CAP was saved complete
// proves that a new word was drawn.
TEST(SingleWordTest, ASurvivalRoundAfterACompletedWordStartsANewWord) {
  {
    SingleHarness h;
    SingleFixture f;
    f.kind = SingleRoundType::Survival;
    h.prepareRound(f, 2);
    setWords({"CAP"});
    h.gm().startGame();
    ASSERT_TRUE(h.runUntilIdle());
    SingleCapMatchData& d = *h.gm().saveData;
    for (auto& e : d.capDic.entries()) {
      e.value->bonusType = CapBonusType::None;
      e.value->indexChar = {};
    }
    d.currentWord = "CAP";
    d.playingCharArray = chars(u"CAP");
    d.currentWordSpawnArray = chars(u"***");
    h.gm().saveGame();
  }
  SingleHarness h(SingleHarness::Device::Same);
  SingleFixture f;
  f.kind = SingleRoundType::Survival;
  f.round = 2;
  h.prepareRound(f, 2);
  setWords({"HEXA"});
  h.gm().startGame();
  ASSERT_TRUE(h.gm().roundStarted()) << h.gm().setupError();
  const SingleCapMatchData& d = *h.gm().saveData;
  EXPECT_EQ(d.currentWord, "HEXA");
  EXPECT_EQ(d.playingCharArray, chars(u"****"));
  // One step passes before the bar is counted; then it holds the four slots of HEXA and no letter
  // of the finished word.
  h.steps(1);
  EXPECT_EQ(onBar<LetterBG>(h.gm()).size(), 4u);
  EXPECT_TRUE(onBar<Letter>(h.gm()).empty());
}
