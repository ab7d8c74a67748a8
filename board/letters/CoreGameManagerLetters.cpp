// The bonus word: the word state and its slots on the word bar, the hand-out of
// letters to caps, the collection of a removed cap's letter, its flight into its
// slot, and the completion: the word scores by its length, the bar blinks, and
// 3 s after the last letter has arrived the word is cleared and a new one begins 1 s later.
#include <algorithm>
#include <cmath>
#include <exception>

#include "app/records/TextRecords.h"
#include "board/BoardLayers.h"
#include "board/BoardRandom.h"
#include "board/BoardTemplates.h"
#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/letters/Letter.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"
#include "framework/ui/NSUIExtend.h"

namespace {
constexpr char16_t kHidden = u'*';
constexpr int kStartDraws = 61;
constexpr float kSlotSpacing = 60.f;
constexpr float kFlySecondsPerScreen = 4.f;
constexpr float kClearSeconds = 3.f;
constexpr float kNextWordSeconds = 1.f;

// The word's letters as 16-bit characters (UTF-8 decoded; a broken sequence counts as one letter '?').
std::u16string wordLetters(const std::string& word) {
  std::u16string out;
  for (size_t i = 0; i < word.size();) {
    const unsigned char b = static_cast<unsigned char>(word[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : -1;
    unsigned v = extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : b;
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < word.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char n = static_cast<unsigned char>(word[i + static_cast<size_t>(k)]);
      ok = (n & 0xC0) == 0x80;
      v = (v << 6) | (n & 0x3Fu);
    }
    out.push_back(ok ? static_cast<char16_t>(v) : u'?');
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

std::vector<std::shared_ptr<Words>> wordTable() {
  try {
    return NSEntityFactory::createBySource<Words>();
  } catch (const std::exception&) {
    return {};
  }
}
}  // namespace

// ---------------------------------------------------------------- the word state

void CoreGameManager::resetCurrentWord() {
  CapMatchData& d = *saveData;
  if (!d.currentWord.empty()) return;
  const auto words = wordTable();
  if (words.empty()) return;
  d.currentWord = words[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(words.size())))]->word;
  const std::u16string letters = wordLetters(d.currentWord);
  d.playingCharArray.assign(letters.size(), kHidden);
  d.currentWordSpawnArray.assign(letters.begin(), letters.end());
  wordCompletionStarted = false;
  addLetterBackgrounds();
}

bool CoreGameManager::isWordAddCompleted() {
  const auto& spawn = saveData->currentWordSpawnArray;
  return std::all_of(spawn.begin(), spawn.end(), [](char16_t c) { return c == kHidden; });
}

bool CoreGameManager::isWordCompleted() {
  const auto& played = saveData->playingCharArray;
  return !played.empty() && std::none_of(played.begin(), played.end(), [](char16_t c) { return c == kHidden; });
}

IndexChar CoreGameManager::charByWordSpawn() {
  auto& spawn = saveData->currentWordSpawnArray;
  if (isWordAddCompleted()) return {};
  int i = 0;
  do {
    i = BoardRandom::range(0, static_cast<int>(spawn.size()));
  } while (spawn[static_cast<size_t>(i)] == kHidden);
  const char16_t c = spawn[static_cast<size_t>(i)];
  spawn[static_cast<size_t>(i)] = kHidden;
  return {c, i};
}

int CoreGameManager::getWordScore(int length) {
  static constexpr int kPoints[] = {3000, 5000, 8000, 12000, 17000, 23000, 30000, 40000};  // 3 to 10 letters
  if (length <= 3) return kPoints[0];
  if (length <= 10) return kPoints[length - 3];
  return length * 1000;
}

bool CoreGameManager::letterOfCurrentWord(const IndexChar& letter) const {
  const CapMatchData& d = *saveData;
  const std::u16string word = wordLetters(d.currentWord);
  if (letter.i < 0 || static_cast<size_t>(letter.i) >= word.size()) return false;
  const size_t i = static_cast<size_t>(letter.i);
  return word[i] == letter.c && i < d.playingCharArray.size() && i < d.currentWordSpawnArray.size();
}

bool CoreGameManager::collectLetter(const IndexChar& letter) {
  // A letter of another word, or one collected already, changes nothing: a word completes and scores once.
  if (!letterOfCurrentWord(letter)) return false;
  auto& played = saveData->playingCharArray;
  const size_t i = static_cast<size_t>(letter.i);
  if (played[i] != kHidden) return false;
  played[i] = letter.c;
  if (isWordCompleted()) letterScore += static_cast<float>(getWordScore(static_cast<int>(played.size())));
  return true;
}

// ---------------------------------------------------------------- slots and the hand-out

void CoreGameManager::addLetterBackgrounds() {
  LettersController* bar = lettersController.get();
  if (!bar) return;
  const int length = static_cast<int>(saveData->playingCharArray.size());
  engine::Vector3 at = bar->transform().localPosition();
  at.x = 30.f - 30.f * static_cast<float>(length);
  bar->transform().setLocalPosition(at);
  for (int e = 0; e < length; ++e) {
    LetterBG* slot = openBoardTemplate<LetterBG>(LetterBG::kTemplateName, &bar->object());
    if (!slot) return;
    slot->transform().setLocalPosition({kSlotSpacing * static_cast<float>(e), 0.f, 0.f});
    slot->object().setName(std::to_string(e));
  }
}

void CoreGameManager::addLetters() {
  letterCaps.clear();
  saveData->capDic.forEach([this](const std::string&, const engine::Handle<Cap>& h) {
    if (h) letterCaps.push_back(h);
  });
  resetCurrentWord();
  for (int draw = 0; draw < kStartDraws && !isWordAddCompleted() && !letterCaps.empty(); ++draw) {
    Cap* c = letterCaps[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(letterCaps.size())))].get();
    if (!c || c->bonusType != CapBonusType::None || static_cast<int>(c->type) >= 200) continue;
    c->indexChar = charByWordSpawn();
    c->bonusType = CapBonusType::Letter;
    c->setupBonus();
  }
}

// ---------------------------------------------------------------- the flight and the arrival

void CoreGameManager::startLetterFlyAnimation(Cap* willRemovedCap) {
  if (!willRemovedCap) return;
  willRemovedCap->clearLetterText();
  LettersController* bar = lettersController.get();
  const IndexChar letter = willRemovedCap->indexChar;
  // A letter whose word is no longer current has no slot to fly to.
  if (!bar || !letterOfCurrentWord(letter)) return;
  LetterBG* slot = nullptr;
  int seen = 0;
  for (engine::Transform* child : bar->transform().children())
    if (auto* s = child->object().getComponent<LetterBG>(); s && seen++ == letter.i) {
      slot = s;
      break;
    }
  if (!slot) return;
  Letter* flying = openBoardTemplate<Letter>(Letter::kTemplateName, &bar->object());
  if (!flying) return;
  const engine::Vector3 from = bar->transform().inverseTransformPoint(willRemovedCap->transform().position());
  flying->transform().setLocalPosition(from);
  flying->indexChar = letter;
  flying->LoadData(letterText(letter.c));
  playSoundEffect("Audio/bonus5_fly");
  const engine::Vector3 to = slot->transform().localPosition();
  const float distance = std::hypot(to.x - from.x, to.y - from.y);
  const float height = static_cast<float>(std::max(1, engine::Device::screenHeight()));
  engine::Handle<CoreGameManager> self(this);
  engine::Handle<Letter> arriving(flying);
  TransformExtend::runActions(&flying->transform(),
                              {std::make_shared<NSMoveTo>(to, distance / height * kFlySecondsPerScreen),
                               std::make_shared<NSCallFunc>([self, arriving] {
                                 CoreGameManager* gm = self.get();
                                 if (!gm) return;
                                 gm->playSoundEffect("Audio/bonus5_setup");
                                 gm->litterFlyEnd(arriving.get());
                               })});
}

void CoreGameManager::litterFlyEnd(Letter* letter) {
  if (!letter) return;
  letter->stopAnimation();
  // Only the first arrival after the word is complete starts the completion; a
  // letter of a word that is no longer current starts nothing.
  const IndexChar ic = letter->indexChar;
  if (!letterOfCurrentWord(ic) || saveData->playingCharArray[static_cast<size_t>(ic.i)] != ic.c) return;
  if (!isWordCompleted() || wordCompletionStarted) return;
  wordCompletionStarted = true;
  playSoundEffect("Audio/bonus5_word_completed");
  startTask(litterFlyEndIE());
}

engine::Task CoreGameManager::litterFlyEndIE() {
  saveData->score += letterScore;
  letterScore = 0.f;
  refreshProgressBar();
  if (LettersController* bar = lettersController.get())
    for (engine::Transform* child : bar->transform().children()) {
      if (auto* slot = child->object().getComponent<LetterBG>()) slot->startBlink();
      if (auto* letter = child->object().getComponent<Letter>()) letter->startBlink();
    }
  engine::Task shown = waitFixedSeconds(kClearSeconds, false);
  co_await std::move(shown);
  clearCurrentWord();
  engine::Task pause = waitFixedSeconds(kNextWordSeconds, false);
  co_await std::move(pause);
  resetCurrentWord();
}

void CoreGameManager::clearCurrentWord() {
  CapMatchData& d = *saveData;
  if (d.currentWord.empty()) return;
  if (LettersController* bar = lettersController.get()) NSUIExtend::CCRemoveAllChildren(&bar->transform());
  d.currentWord.clear();
  d.playingCharArray.clear();
  d.currentWordSpawnArray.clear();
}
