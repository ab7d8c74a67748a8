#pragma once
// The memory rounds both board games play: the pairing of a filled board's
// colours (walked from the last piece to the first, one open piece per colour;
// the pieces left open are the unpaired ones), the order and times of the
// turning face down (columns 0.3 s apart from left to right, after 2 s shown,
// each column's bottom cell sounding), the guards of opening a piece and the
// judging of an opened one against the first of its pair. Each game keeps its
// own recolouring, its counters and the ends of its rounds.
#include <vector>

#include "board/OrderedDictionary.h"
#include "engine/core/Handle.h"

namespace boardcore {

inline constexpr float kMemoryShowSeconds = 2.f;
inline constexpr float kMemoryColumnSeconds = 0.3f;
// An opened piece is judged this long after its tap; a wrong pair takes the next tap this long
// after it starts turning back.
inline constexpr float kMemoryOpenSeconds = 0.23f;
inline constexpr float kMemoryWrongPairSeconds = 0.2f;

// The unpaired pieces, one per colour that occurs an odd number of times, in the order of the
// colour map the walk leaves (a colour closed and opened again takes the slot freed last).
template <class Piece>
std::vector<Piece*> unpairedPieces(const std::vector<Piece*>& pieces) {
  OrderedDictionary<int, Piece*> open;
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    const int colour = static_cast<int>((*it)->surfaceColor);
    if (open.containsKey(colour))
      open.remove(colour);
    else
      open.add(colour, *it);
  }
  return open.values();
}

// One piece's turn face down: after column × 0.3 s; the bottom cell of a column sounds; the last
// turn of the board starts play.
template <class Piece>
struct FaceDownTurn {
  engine::Handle<Piece> piece;
  int column = 0;
  bool bottom = false;
  bool last = false;
  float delay() const { return kMemoryColumnSeconds * static_cast<float>(column); }
};

// The turns of the pieces `at(x, y)` finds, column by column from 0 to maxX, each from its
// bottom cell (y 1 in even columns, 0 in odd ones) up in steps of 2; empty cells are skipped.
template <class Piece, class At>
std::vector<FaceDownTurn<Piece>> faceDownTurns(int maxX, int maxY, At&& at) {
  std::vector<FaceDownTurn<Piece>> turns;
  for (int x = 0; x <= maxX; ++x) {
    const int bottom = x % 2 == 0 ? 1 : 0;
    for (int y = bottom; y <= maxY; y += 2)
      if (Piece* p = at(x, y)) turns.push_back({engine::Handle<Piece>(p), x, y == bottom, false});
  }
  if (!turns.empty()) turns.back().last = true;
  return turns;
}

// A tap may open the piece: touch is on, it is neither the piece being opened nor the first of
// the pair, and fewer than two pieces are open.
template <class Piece>
bool mayOpen(bool touchEnable, const Piece* piece, const Piece* checked, const Piece* selected, int openCount) {
  return touchEnable && piece && piece != checked && piece != selected && openCount <= 1;
}

enum class PairJudgement { First, Same, Different };

template <class Piece>
PairJudgement judgeOpened(const Piece* first, const Piece* opened) {
  if (!first) return PairJudgement::First;
  return first->surfaceColor == opened->surfaceColor ? PairJudgement::Same : PairJudgement::Different;
}

}  // namespace boardcore
