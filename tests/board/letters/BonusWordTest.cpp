// The bonus word: its points by length, the hand-out of letters at round start
// and through new caps (with the hand-back of rejected fill pieces), the slots
// on the bar, the flight and arrival, the completion on the headless clock, and
// a word that completes and scores once however its letters arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/records/TextRecords.h"
#include "board/BoardLayers.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/letters/Letter.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/data/NSTableReader.h"
#include "support/BoardFixtures.h"
#include "support/BoardHarness.h"

using namespace boardtest;

namespace {
// Only this word is drawn from now on (the round's rows are held by the controller already).
void onlyWord(const std::string& word) {
  NSTableReader::ReleaseAllCache();
  NSEntityFactory::createBySource<Words>("Data/Tables/Words", "id\tword\n编号\t单词\n1\t" + word + "\n");
}

std::vector<Cap*> letterCaps(CoreGameManager& gm) {
  std::vector<Cap*> out;
  gm.saveData->capDic.forEach([&out](const std::string&, const engine::Handle<Cap>& c) {
    if (c && c->bonusType == CapBonusType::Letter) out.push_back(c.get());
  });
  return out;
}

engine::Transform& bar(CoreGameManager& gm) { return gm.lettersController->transform(); }

template <class T>
std::vector<T*> onBar(CoreGameManager& gm) {
  std::vector<T*> out;
  for (engine::Transform* t : bar(gm).children())
    if (auto* c = t->object().getComponent<T>()) out.push_back(c);
  return out;
}

int count(const std::vector<char16_t>& v, char16_t c) { return static_cast<int>(std::count(v.begin(), v.end(), c)); }

// The letters on caps, handed out and not: together they are the word once each.
void expectLettersAccountedFor(CoreGameManager& gm) {
  const CapMatchData& d = *gm.saveData;
  const std::u16string word(d.currentWord.begin(), d.currentWord.end());
  ASSERT_EQ(d.playingCharArray.size(), word.size());
  ASSERT_EQ(d.currentWordSpawnArray.size(), word.size());
  std::set<int> onCaps;
  for (Cap* c : letterCaps(gm)) {
    ASSERT_GE(c->indexChar.i, 0);
    ASSERT_LT(c->indexChar.i, static_cast<int>(word.size()));
    EXPECT_EQ(c->indexChar.c, word[static_cast<size_t>(c->indexChar.i)]);
    EXPECT_EQ(d.currentWordSpawnArray[static_cast<size_t>(c->indexChar.i)], u'*');
    EXPECT_TRUE(onCaps.insert(c->indexChar.i).second) << "index " << c->indexChar.i << " handed out twice";
  }
  for (size_t i = 0; i < word.size(); ++i) {
    if (onCaps.count(static_cast<int>(i))) continue;
    EXPECT_EQ(d.currentWordSpawnArray[i], word[i]) << i;
  }
}
}  // namespace

TEST(BonusWordTest, PointsByTheWordsLength) {
  BoardHarness h;
  CoreGameManager& gm = h.buildScene();
  const std::pair<int, int> table[] = {{1, 3000},  {3, 3000},   {4, 5000},   {5, 8000},
                                       {9, 30000}, {10, 40000}, {11, 11000}, {12, 12000}};
  for (auto [length, points] : table) EXPECT_EQ(gm.getWordScore(length), points) << length;
}

TEST(BonusWordTest, RoundStartHandsOutLettersAndTheFillHandsBackWhatItRejects) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    useBoardScreen();
    BoardHarness h;
    RoundFixture f;
    // Two colours and a bonus on every cap: many fill draws are rejected, many carry letters.
    f.presentCaps = {{100, 1.f}, {101, 1.f}, {102, 1.f}};
    f.bonusPr = 1.f;
    h.prepareRound(f, seed);
    onlyWord("SPECTACULAR");
    h.gm().startGame();
    ASSERT_TRUE(h.gm().setupError().empty()) << h.gm().setupError();
    EXPECT_EQ(h.gm().saveData->currentWord, "SPECTACULAR");
    EXPECT_EQ(count(h.gm().saveData->playingCharArray, u'*'), 11);
    expectLettersAccountedFor(h.gm());
  }
  // Plain caps take every letter at the start.
  useBoardScreen();
  BoardHarness h;
  RoundFixture f;
  h.prepareRound(f, 9);
  onlyWord("CAP");
  h.gm().startGame();
  EXPECT_EQ(letterCaps(h.gm()).size(), 3u);
  EXPECT_TRUE(h.gm().isWordAddCompleted());
  expectLettersAccountedFor(h.gm());
}

TEST(BonusWordTest, LettersLeftAfterTheStartDrawsComeWithNewCaps) {
  RoundFixture f = MoveBoard::endlessRound();
  f.bonusPr = 1.f;
  MoveBoard b(5, f);
  // Every cap carries a bonus already: all 61 draws are lost.
  std::vector<PieceSpec> pieces = backgroundBoard({});
  for (PieceSpec& p : pieces) p.bonus = CapBonusType::X2;
  b.h.loadBoard(pieces);
  b.gm.clearCurrentWord();
  onlyWord("HEXAGON");
  b.gm.addLetters();
  EXPECT_TRUE(letterCaps(b.gm).empty());
  EXPECT_EQ(count(b.gm.saveData->currentWordSpawnArray, u'*'), 0);
  int handed = 0;
  for (int i = 0; i < 400 && !b.gm.isWordAddCompleted(); ++i) {
    Cap* c = b.gm.createCap(0);
    ASSERT_NE(c, nullptr);
    if (c->bonusType == CapBonusType::Letter) {
      ++handed;
      EXPECT_EQ(b.gm.saveData->currentWordSpawnArray[static_cast<size_t>(c->indexChar.i)], u'*');
      EXPECT_EQ(c->indexChar.c, std::u16string(u"HEXAGON")[static_cast<size_t>(c->indexChar.i)]);
    }
    engine::SceneObject::destroyImmediate(&c->object());
  }
  EXPECT_EQ(handed, 7);
  // With every letter handed out, new caps carry none.
  for (int i = 0; i < 50; ++i) {
    Cap* c = b.gm.createCap(0);
    EXPECT_NE(c->bonusType, CapBonusType::Letter);
    engine::SceneObject::destroyImmediate(&c->object());
  }
}

TEST(BonusWordTest, SlotsAreSixtyApartAndCentredOnTheBarsParent) {
  for (const std::string word : {"CAP", "HEXAGON", "SPECTACULAR"}) {
    BoardHarness h;
    CoreGameManager& gm = h.buildScene();
    onlyWord(word);
    gm.resetCurrentWord();
    const int L = static_cast<int>(word.size());
    EXPECT_FLOAT_EQ(bar(gm).localPosition().x, 30.f - 30.f * L);
    const auto slots = onBar<LetterBG>(gm);
    ASSERT_EQ(static_cast<int>(slots.size()), L);
    for (int e = 0; e < L; ++e) {
      EXPECT_FLOAT_EQ(slots[static_cast<size_t>(e)]->transform().localPosition().x, 60.f * e);
      EXPECT_EQ(slots[static_cast<size_t>(e)]->object().name(), std::to_string(e));
    }
    // Centred: the first and last slot lie symmetrically about the parent's x = 0.
    EXPECT_FLOAT_EQ(bar(gm).localPosition().x + 60.f * (L - 1), -bar(gm).localPosition().x);
  }
}

namespace {
// A settled board whose line of three Red caps at (3, 6), (3, 8), (3, 10) carries the word "CAP".
struct WordBoard : MoveBoard {
  WordBoard() {
    onlyWord("CAP");
    gm.clearCurrentWord();
    h.steps(1);
    lay({colourCap(3, 6, CapType::Red), colourCap(3, 8, CapType::Red), colourCap(3, 10, CapType::Red)});
    gm.resetCurrentWord();
    for (int y : {6, 8, 10}) {
      Cap* c = h.at(3, y);
      c->bonusType = CapBonusType::Letter;
      c->indexChar = gm.charByWordSpawn();
    }
  }
  // Steps until `done` holds; the frames it took, or -1 at the bound.
  template <class F>
  int until(F done, int bound = 1000) {
    for (int frames = 0; frames <= bound; ++frames) {
      if (done()) return frames;
      h.steps(1);
    }
    return -1;
  }
};
}  // namespace

TEST(BonusWordTest, TheWordScoresAtArrivalIsClearedThreeSecondsLaterAndANewOneFollows) {
  WordBoard b;
  const float before = b.gm.saveData->score;
  b.gm.checkSameCap(b.h.at(3, 8));
  ASSERT_GT(b.until([&] { return b.gm.letterScore > 0.f; }), 0);
  EXPECT_FLOAT_EQ(b.gm.letterScore, 3000.f) << "a 3-letter word";
  EXPECT_TRUE(b.gm.isWordCompleted());
  EXPECT_TRUE(b.gm.isWordAddCompleted());
  EXPECT_EQ(onBar<Letter>(b.gm).size(), 3u) << "three letters fly into the bar";
  ASSERT_GT(b.until([&] { return b.gm.wordCompletionStarted; }), 0);
  EXPECT_FLOAT_EQ(b.gm.saveData->score, before + 3.f + 3000.f) << "the batch of three, then the word";
  EXPECT_EQ(b.gm.letterScore, 0.f);
  for (LetterBG* slot : onBar<LetterBG>(b.gm))
    EXPECT_GT(TransformExtend::numberOfRunningActions(&slot->letterbg_->transform()), 0) << "the bar blinks";
  const int cleared = b.until([&] { return b.gm.saveData->currentWord.empty(); });
  EXPECT_NEAR(cleared, 150, 1) << "3 s of fixed steps";
  EXPECT_TRUE(b.gm.saveData->playingCharArray.empty());
  b.h.steps(1);
  EXPECT_TRUE(bar(b.gm).children().empty());
  const int next = b.until([&] { return !b.gm.saveData->currentWord.empty(); });
  EXPECT_NEAR(next, 49, 1) << "a new word 1 s after the clearing";
  EXPECT_EQ(onBar<LetterBG>(b.gm).size(), 3u);
  EXPECT_EQ(count(b.gm.saveData->currentWordSpawnArray, u'*'), 0) << "its letters come only with new caps";
}

TEST(BonusWordTest, AWordCompletesOnceWhenItsLastLettersArriveApart) {
  WordBoard b;
  CapMatchData& d = *b.gm.saveData;
  // All three collected: the word is complete and its points wait.
  for (int y : {6, 8, 10}) ASSERT_TRUE(b.gm.collectLetter(b.h.at(3, y)->indexChar));
  EXPECT_FLOAT_EQ(b.gm.letterScore, 3000.f);
  EXPECT_FALSE(b.gm.collectLetter(b.h.at(3, 8)->indexChar)) << "a collected letter again";
  EXPECT_FLOAT_EQ(b.gm.letterScore, 3000.f);
  const float before = d.score;
  auto arrive = [&](int y) {
    Letter* l = Letter::create(&bar(b.gm));
    l->indexChar = b.h.at(3, y)->indexChar;
    b.gm.litterFlyEnd(l);
  };
  arrive(6);
  b.h.steps(100);  // 2 s later the other last letter arrives
  arrive(10);
  b.h.steps(55);  // past the clearing, 3 s after the first arrival
  EXPECT_TRUE(d.currentWord.empty());
  b.h.steps(60);  // the new word has come
  ASSERT_FALSE(d.currentWord.empty());
  const std::string next = d.currentWord;
  b.h.steps(200);  // a second completion would have wiped it by now
  EXPECT_EQ(d.currentWord, next);
  EXPECT_EQ(onBar<LetterBG>(b.gm).size(), 3u);
  EXPECT_FLOAT_EQ(d.score, before + 3000.f) << "scored once";
}

TEST(BonusWordTest, AStaleLetterIsIgnoredAtCollectionFlightAndArrival) {
  WordBoard b;
  CapMatchData& d = *b.gm.saveData;
  const auto played = d.playingCharArray;
  for (IndexChar stale : {IndexChar{u'Z', 1}, IndexChar{u'C', 7}, IndexChar{u'C', -1}, IndexChar{u'A', 0}})
    EXPECT_FALSE(b.gm.collectLetter(stale)) << static_cast<int>(stale.c) << " at " << stale.i;
  EXPECT_EQ(d.playingCharArray, played);
  // A cap with a letter of another word leaves: nothing flies.
  Cap* cap = b.h.at(3, 8);
  const IndexChar own = cap->indexChar;
  cap->indexChar = {u'Q', 1};
  b.gm.startLetterFlyAnimation(cap);
  EXPECT_TRUE(onBar<Letter>(b.gm).empty());
  // The word complete, a stale arrival starts no completion.
  for (int y : {6, 10}) b.gm.collectLetter(b.h.at(3, y)->indexChar);
  b.gm.collectLetter(own);
  ASSERT_TRUE(b.gm.isWordCompleted());
  Letter* l = Letter::create(&bar(b.gm));
  l->indexChar = {u'Q', 1};
  b.gm.litterFlyEnd(l);
  EXPECT_FALSE(b.gm.wordCompletionStarted);
}

TEST(BonusWordTest, AnEmptyWordTableStopsTheRoundsStart) {
  useBoardScreen();
  BoardHarness h;
  h.prepareRound(RoundFixture(), 3);
  NSTableReader::ReleaseAllCache();
  BoardHarness::loadTables(RoundFixture());
  NSEntityFactory::createBySource<Words>("Data/Tables/Words", "id\tword\n编号\t单词\n");
  h.gm().startGame();
  EXPECT_NE(h.gm().setupError().find("word"), std::string::npos) << h.gm().setupError();
  EXPECT_EQ(h.gm().saveData->capDic.size(), 0u);
}
