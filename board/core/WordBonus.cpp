/*
 * Runs the bonus word of a round, from drawing it to the letters flying into its bar. startWord
 * sets up two arrays with one element per letter, `played` and `spawn`, where kHiddenLetter marks
 * a letter not yet shown in the first and one already handed out in the second. takeLetter draws
 * from `spawn` and returns the character with its index, and that index later picks the slot
 * launchLetter flies to. Word, arrays and slots must therefore keep the same length and order.
 */
#include "board/core/WordBonus.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/records/TextRecords.h"
#include "board/BoardServices.h"
#include "board/BoardTemplates.h"
#include "board/letters/Letter.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/actions/NSActions.h"
#include "framework/data/NSEntityFactory.h"

namespace boardcore {

// Decodes UTF-8 into one UTF-16 unit per letter, so the bytes 61 C3 A9 give two letters.
std::u16string wordLetters(const std::string& word) {
  std::u16string out;
  for (size_t i = 0; i < word.size();) {
    const unsigned char b = static_cast<unsigned char>(word[i]);
    // The lead byte tells how many bytes follow; -1 marks a stray continuation byte or the lead of
    // a four-byte character.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : -1;
    unsigned v = extra == 1 ? (b & 0x1Fu) : extra == 2 ? (b & 0x0Fu) : b;
    // A character cut off by the end of the text fails here, before the loop could read past it.
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < word.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const unsigned char n = static_cast<unsigned char>(word[i + static_cast<size_t>(k)]);
      ok = (n & 0xC0) == 0x80;
      v = (v << 6) | (n & 0x3Fu);
    }
    out.push_back(ok ? static_cast<char16_t>(v) : u'?');
    // After a bad byte only that byte is skipped, so decoding picks up at the next good one; a
    // four-byte character becomes four '?'.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

std::vector<std::shared_ptr<Words>> wordList() {
  try {
    return NSEntityFactory::createBySource<Words>();
  } catch (const std::exception&) {
    // A failed load counts as an empty list, for which drawWord gives the empty word.
    return {};
  }
}

std::string drawWord(const std::vector<std::shared_ptr<Words>>& words) {
  if (words.empty()) return {};
  const auto& row = words[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(words.size())))];
  return row ? row->word : std::string();
}

// For "CAT" `played` becomes three hidden marks and `spawn` becomes C, A, T.
void startWord(const std::string& word, std::vector<char16_t>& played, std::vector<char16_t>& spawn) {
  const std::u16string letters = wordLetters(word);
  played.assign(letters.size(), kHiddenLetter);
  spawn.assign(letters.begin(), letters.end());
}

// Also true for an empty array, which spares takeLetter a draw from an empty range.
bool allHandedOut(const std::vector<char16_t>& spawn) {
  return std::all_of(spawn.begin(), spawn.end(), [](char16_t c) { return c == kHiddenLetter; });
}

bool noneHidden(const std::vector<char16_t>& played) {
  return std::none_of(played.begin(), played.end(), [](char16_t c) { return c == kHiddenLetter; });
}

// Draws indices until one still holds a letter; the check above the loop guarantees that it can
// end. The taken place is overwritten and not erased, so the other indices stay valid: taking
// index 1 of C, A, T returns A with 1 and leaves C, hidden, T.
IndexChar takeLetter(std::vector<char16_t>& spawn) {
  if (allHandedOut(spawn)) return {};
  int i = 0;
  do {
    i = BoardRandom::range(0, static_cast<int>(spawn.size()));
  } while (spawn[static_cast<size_t>(i)] == kHiddenLetter);
  const char16_t c = spawn[static_cast<size_t>(i)];
  spawn[static_cast<size_t>(i)] = kHiddenLetter;
  return {c, i};
}

// Compares at the letter's own index, so a piece left from another word fails unless the same
// character stands there.
bool letterOfWordBar(const std::string& word, const std::vector<char16_t>& played, const IndexChar& letter) {
  const std::u16string letters = wordLetters(word);
  if (letter.i < 0 || static_cast<size_t>(letter.i) >= letters.size()) return false;
  const size_t i = static_cast<size_t>(letter.i);
  return letters[i] == letter.c && i < played.size();
}

bool letterOfWord(const std::string& word, const std::vector<char16_t>& played, const std::vector<char16_t>& spawn,
                  const IndexChar& letter) {
  return letterOfWordBar(word, played, letter) && static_cast<size_t>(letter.i) < spawn.size();
}

bool addSlots(engine::Transform* bar, int length) {
  if (!bar) return false;
  engine::Vector3 at = bar->localPosition();
  at.x = barX(length);
  bar->setLocalPosition(at);
  // Slots are created in letter order because slotOf finds them by their order among the children,
  // not by the name set here.
  for (int k = 0; k < length; ++k) {
    LetterBG* slot = openBoardTemplate<LetterBG>(LetterBG::kTemplateName, &bar->object());
    if (!slot) return false;
    slot->transform().setLocalPosition({kLetterSlotSpacing * static_cast<float>(k), 0.f, 0.f});
    slot->object().setName(std::to_string(k));
  }
  // Comes last, since the fit measures the first slot.
  fitBar(bar, length);
  return true;
}

// Scales the bar's parent, leaving the bar's own position and scale alone. The span is the spacing
// between the first and last slot plus one slot width: spacing 100, width 80 and 5 letters would
// give 480. The scale is set afresh, so repeated calls do not add up and a short word returns to
// 1.
void fitBar(engine::Transform* bar, int length) {
  engine::Transform* holder = bar ? bar->parent() : nullptr;
  if (!holder) return;
  float slotWidth = 0.f;
  if (LetterBG* first = slotOf(bar, 0))
    if (auto* rt = engine::RectTransform::of(first->object())) slotWidth = rt->sizeDelta().x;
  const float span = kLetterSlotSpacing * static_cast<float>(std::max(length - 1, 0)) + slotWidth;
  const float s = span > kWordBarMaxWidth ? kWordBarMaxWidth / span : 1.f;
  holder->setLocalScale({s, s, 1.f});
}

// `seen` advances only on children with a LetterBG, so letters flying under the same bar do not
// shift the count.
LetterBG* slotOf(engine::Transform* bar, int i) {
  if (!bar || i < 0) return nullptr;
  int seen = 0;
  for (engine::Transform* child : bar->children())
    if (auto* s = child->object().getComponent<LetterBG>(); s && seen++ == i) return s;
  return nullptr;
}

// Half a screen height takes half of kLetterFlySecondsPerScreen; the minimum of 1 avoids dividing
// by zero.
float flightSeconds(float distance) {
  const float height = static_cast<float>(std::max(1, engine::Device::screenHeight()));
  return distance / height * kLetterFlySecondsPerScreen;
}

Letter* launchLetter(engine::Transform* bar, engine::Vector3 fromWorld, const IndexChar& letter,
                     std::function<void(Letter*)> arrive) {
  LetterBG* slot = slotOf(bar, letter.i);
  if (!slot) return nullptr;
  Letter* flying = openBoardTemplate<Letter>(Letter::kTemplateName, &bar->object());
  if (!flying) return nullptr;
  // The letter is a child of the bar, so its start is converted to the bar's space, the one the
  // slot's position is given in.
  const engine::Vector3 from = bar->inverseTransformPoint(fromWorld);
  flying->transform().setLocalPosition(from);
  flying->indexChar = letter;
  flying->LoadData(letterText(letter.c));
  BoardServices::playSoundEffect("Audio/bonus5_fly");
  const engine::Vector3 to = slot->transform().localPosition();
  const float distance = std::hypot(to.x - from.x, to.y - from.y);
  // The callback runs after this function has returned, so it holds a handle instead of the raw
  // pointer.
  engine::Handle<Letter> arriving(flying);
  TransformExtend::runActions(&flying->transform(),
                              {std::make_shared<NSMoveTo>(to, flightSeconds(distance)),
                               std::make_shared<NSCallFunc>([arriving, arrive = std::move(arrive)] {
                                 BoardServices::playSoundEffect("Audio/bonus5_setup");
                                 if (arrive) arrive(arriving.get());
                               })});
  return flying;
}

// launchLetter opens letters directly under the bar, beside the slots, so one pass over the
// children reaches both.
void blinkBar(engine::Transform* bar) {
  if (!bar) return;
  for (engine::Transform* child : bar->children()) {
    if (auto* slot = child->object().getComponent<LetterBG>()) slot->startBlink();
    if (auto* letter = child->object().getComponent<Letter>()) letter->startBlink();
  }
}

}  // namespace boardcore
