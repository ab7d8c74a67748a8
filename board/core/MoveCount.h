#pragma once
// The pieces of the moves count both board games share: the order in which a
// colour piece's neighbours are tried, the trial exchange of two pieces'
// colours with the line search on both cells, and the claiming of a found
// line's pieces so that one line is counted for one swap only. Each game keeps
// its own walk (which directions, when to stop, which swap is the hint).
#include <algorithm>
#include <utility>
#include <vector>

#include "board/CapEnums.h"
#include "engine/core/Handle.h"

namespace boardcore {

inline constexpr CapDirection kCountDirections[] = {CapDirection::SE, CapDirection::S, CapDirection::SW,
                                                    CapDirection::NW, CapDirection::N, CapDirection::NE};

// The lines p and q would make if they exchanged colours: first the one through
// q's cell (p's colour there), then the one through p's cell. The colours are
// put back before returning; `find(piece)` is the game's line search.
template <class Piece, class Find>
std::pair<std::vector<Piece*>, std::vector<Piece*>> trialSwapLines(Piece* p, Piece* q, Find&& find) {
  std::swap(p->surfaceColor, q->surfaceColor);
  std::vector<Piece*> atQ = find(q);
  std::vector<Piece*> atP = find(p);
  std::swap(p->surfaceColor, q->surfaceColor);
  return {std::move(atQ), std::move(atP)};
}

// The pieces of a found line not yet claimed; each of them other than p and q
// is claimed from now on. `claimed` mirrors lineCaps as plain pointers for the look-ups.
template <class Piece>
int claimNewLinePieces(const std::vector<Piece*>& line, const Piece* p, const Piece* q,
                       std::vector<engine::Handle<Piece>>& lineCaps, std::vector<const Piece*>& claimed) {
  int fresh = 0;
  for (Piece* c : line) {
    if (std::find(claimed.begin(), claimed.end(), c) != claimed.end()) continue;
    ++fresh;
    if (c != p && c != q) {
      lineCaps.emplace_back(c);
      claimed.push_back(c);
    }
  }
  return fresh;
}

}  // namespace boardcore
