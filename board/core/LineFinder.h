#pragma once
// The line search both board games share: which pieces stand with a target
// piece in an unbroken run of three or more of its colour, on the three lines
// through its cell (N-S, NW-SE, NE-SW), within two cells on either side. Only
// colour pieces (kinds below 200) of a colour other than None take part. Every
// piece found is tagged with its line's group tag (kind + x + y + bonus + 100,
// + 1 and + 2 for the second and third line); a piece found on an earlier line
// keeps its earlier tag. Cells outside the grid are never looked at, so the
// refill's cells above the top row are not seen.
#include <algorithm>
#include <vector>

#include "board/CapEnums.h"
#include "board/CapPosition.h"
#include "board/core/CellIndex.h"
#include "board/core/CellMap.h"

namespace boardcore {

namespace detail {
// The key "x,y" of a cell within the search's reach, written without formatting.
inline std::string nearKey(int x, int y) {
  char buf[8];
  int n = 0;
  buf[n++] = static_cast<char>('0' + x);
  buf[n++] = ',';
  if (y >= 10) buf[n++] = static_cast<char>('0' + y / 10);
  buf[n++] = static_cast<char>('0' + y % 10);
  return std::string(buf, static_cast<size_t>(n));
}

template <class Piece>
bool sameColour(const Piece* c, CapColor colour) {
  return isColorCapType(c->type) && colour != CapColor::None && c->surfaceColor == colour;
}

template <class Piece>
bool contains(const std::vector<Piece*>& list, const Piece* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// The working list of one line: at most its five cells.
template <class Piece>
struct Run {
  Piece* caps[5];
  int size = 0;
  bool has(const Piece* c) const { return std::find(caps, caps + size, c) != caps + size; }
  void add(Piece* c) {
    if (!has(c)) caps[size++] = c;
  }
};
}  // namespace detail

// The pair test of one line for the cells `pos1` and `pos0` (`pos0` the one nearer
// the line's upper end): appends the piece of `pos0` and then that of `pos1` when
// both share the target's colour; otherwise drops a list of two or fewer.
template <class Piece>
void pairTest(std::vector<Piece*>& run, Piece* target, CapPosition pos1, CapPosition pos0, const CellMap<Piece>& map) {
  if (!pos1.isInBounds() || !pos0.isInBounds()) return;
  auto pieceOf = [&](CapPosition p) -> Piece* {
    if (p.x == target->pos.x && p.y == target->pos.y) return target;
    return pieceAt(map, p);
  };
  Piece* c1 = pieceOf(pos1);
  Piece* c0 = pieceOf(pos0);
  if (!c1 || !c0) return;
  const CapColor colour = target->surfaceColor;
  if (detail::sameColour(c1, colour) && detail::sameColour(c0, colour)) {
    if (!detail::contains(run, c0)) run.push_back(c0);
    if (!detail::contains(run, c1)) run.push_back(c1);
    return;
  }
  if (run.size() <= 2) run.clear();
}

// The tag of the N-S line found from `target` (the other two lines add 1 and 2).
template <class Piece>
int lineTag(const Piece* target) {
  return static_cast<int>(target->type) + target->pos.x + target->pos.y + static_cast<int>(target->bonusType) + 100;
}

// The pieces of the runs through `target`, line after line, each run from its
// upper end, without repeats. `pieceOf(x, y)` is the piece of a grid cell other
// than the target's, or null.
template <class Piece, class PieceOf>
std::vector<Piece*> findLinesBy(Piece* target, PieceOf&& pieceOf) {
  std::vector<Piece*> result;
  if (!target || !isColorCapType(target->type)) return result;
  const int x = target->pos.x;
  const int y = target->pos.y;
  const int tag = lineTag(target);
  const CapColor colour = target->surfaceColor;
  // Per line the step toward its upper (N, NW or NE) end; the pairs (pos1, pos0) of the
  // pair test are (+1, +2), (0, +1), (-1, 0), (-2, -1) of the line's five cells, each
  // cell looked up once.
  static constexpr int kStep[3][2] = {{0, 2}, {-1, 1}, {1, 1}};
  static constexpr int kPairs[4][2] = {{1, 2}, {0, 1}, {-1, 0}, {-2, -1}};
  for (int line = 0; line < 3; ++line) {
    Piece* cell[5];
    bool inside[5];
    for (int o = -2; o <= 2; ++o) {
      const CapPosition p{x + o * kStep[line][0], y + o * kStep[line][1]};
      inside[o + 2] = p.isInBounds();
      if (o == 0) {
        cell[2] = target;
      } else if (!inside[o + 2]) {
        cell[o + 2] = nullptr;
      } else {
        cell[o + 2] = pieceOf(p.x, p.y);
      }
    }
    detail::Run<Piece> same;
    for (const auto& w : kPairs) {
      const int i1 = w[0] + 2, i0 = w[1] + 2;
      if (!inside[i1] || !inside[i0]) continue;
      Piece* c1 = cell[i1];
      Piece* c0 = cell[i0];
      if (!c1 || !c0) continue;
      if (detail::sameColour(c1, colour) && detail::sameColour(c0, colour)) {
        same.add(c0);
        same.add(c1);
      } else if (same.size <= 2) {
        same.size = 0;
      }
    }
    if (same.size >= 3)
      for (int i = 0; i < same.size; ++i)
        if (Piece* c = same.caps[i]; !detail::contains(result, c)) {
          c->tagIndex = tag + line;
          result.push_back(c);
        }
  }
  return result;
}

// The line search on a cell map: each cell looked up by its key.
template <class Piece>
std::vector<Piece*> findLines(Piece* target, const CellMap<Piece>& map) {
  return findLinesBy(target, [&map](int x, int y) -> Piece* {
    const engine::Handle<Piece>* h = map.find(detail::nearKey(x, y));
    return h ? h->get() : nullptr;
  });
}

// The line search on a cell index built from the map: the same pieces in the same order.
template <class Piece>
std::vector<Piece*> findLines(Piece* target, const CellIndex<Piece>& index) {
  return findLinesBy(target, [&index](int x, int y) { return index.inGrid(x, y); });
}

}  // namespace boardcore
