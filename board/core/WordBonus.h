#pragma once
// The bonus word both board games spell on their word bars: the word list, the
// word state (one entry per letter: '*' until collected, and the letters still
// to hand out with '*' where handed out), the hand-out of letters to pieces at
// a board's start (at most 61 draws), the slots of the bar (60 apart, the bar
// moved to centre them), the flight of a collected letter into its slot, and
// the completion's blink. Each game keeps its own word points and its ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardRandom.h"
#include "board/CapEnums.h"
#include "board/IndexChar.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"

namespace engine {
class Transform;
}  // namespace engine

class Words;
class Letter;
class LetterBG;

namespace boardcore {

inline constexpr char16_t kHiddenLetter = u'*';
inline constexpr int kLetterStartDraws = 61;
inline constexpr float kLetterSlotSpacing = 60.f;
// The widest a word bar may be, in its holder's units (the boards are 640 wide): a longer word's bar
// is shrunk evenly.
inline constexpr float kWordBarMaxWidth = 600.f;
inline constexpr float kLetterFlySecondsPerScreen = 4.f;
// The completed word stays this long before it is cleared, and the next one follows this much later.
inline constexpr float kWordShownSeconds = 3.f;
inline constexpr float kNextWordSeconds = 1.f;

// The word's letters as 16-bit characters (UTF-8 decoded; a broken sequence counts as one letter '?').
std::u16string wordLetters(const std::string& word);
// Every row of the word list; none when the list cannot be read.
std::vector<std::shared_ptr<Words>> wordList();
// A row of the list drawn uniformly from the logic stream; the empty text (and no draw) for an empty list.
std::string drawWord(const std::vector<std::shared_ptr<Words>>& words);

// A new word's state: one hidden entry per letter, and every letter still to hand out, in order.
void startWord(const std::string& word, std::vector<char16_t>& played, std::vector<char16_t>& spawn);
// No entry other than '*' (also for an empty list).
bool allHandedOut(const std::vector<char16_t>& spawn);
// No '*' entry (also for an empty list).
bool noneHidden(const std::vector<char16_t>& played);
// One letter not yet handed out: indexes drawn uniformly until the entry is not '*'; the entry
// becomes '*'. ('\0', -1) when every letter is handed out.
IndexChar takeLetter(std::vector<char16_t>& spawn);
// The letter is the one at its index of `word`, and the bar (`played`) has that index.
bool letterOfWordBar(const std::string& word, const std::vector<char16_t>& played, const IndexChar& letter);
// The letter is the one at its index of `word`, and both lists have that index.
bool letterOfWord(const std::string& word, const std::vector<char16_t>& played, const std::vector<char16_t>& spawn,
                  const IndexChar& letter);

// Hands letters out to the pieces: at most 61 draws of a piece (with repetition), each one first
// stopping when `done()`; a piece with a bonus or of a type 200 or above loses the draw, any other
// takes `letter()` as its Letter bonus and shows it.
template <class Piece, class Done, class NextLetter>
void handOutLetters(const std::vector<engine::Handle<Piece>>& pieces, Done&& done, NextLetter&& letter) {
  for (int draw = 0; draw < kLetterStartDraws && !done() && !pieces.empty(); ++draw) {
    Piece* c = pieces[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(pieces.size())))].get();
    if (!c || c->bonusType != CapBonusType::None || static_cast<int>(c->type) >= 200) continue;
    c->indexChar = letter();
    c->bonusType = CapBonusType::Letter;
    c->setupBonus();
  }
}

// The bar's local x for a word of `length` letters (its slots centred on the parent's x 0).
inline float barX(int length) { return 30.f - 30.f * static_cast<float>(length); }
// Moves the bar for `length` slots and creates them under it at 60 × k, named "k", then fits the
// bar to the board's width (fitBar); false when a slot cannot be made.
bool addSlots(engine::Transform* bar, int length);
// Scales the bar's parent (the holder it is centred on) so that `length` slots are at most
// kWordBarMaxWidth wide, and back to 1 for a word that fits.
void fitBar(engine::Transform* bar, int length);
// The i-th slot among the bar's children, or null.
LetterBG* slotOf(engine::Transform* bar, int i);
// The seconds of a letter's flight over a local distance.
float flightSeconds(float distance);
// A letter made under the bar at `fromWorld` (in the bar's local space) with its glow pulsing,
// flying to the slot of its index; at its arrival `arrive(letter)` runs. Null when there is no
// slot for the index or no letter can be made.
Letter* launchLetter(engine::Transform* bar, engine::Vector3 fromWorld, const IndexChar& letter,
                     std::function<void(Letter*)> arrive);
// Every slot and every letter under the bar blinks.
void blinkBar(engine::Transform* bar);

}  // namespace boardcore
