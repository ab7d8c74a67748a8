#pragma once
// A cell map read into a flat array of pieces by cell index, for the walks that
// look up many cells of an unchanging board (the moves count). The keys "x,y"
// of the grid's cells become indices; a piece whose handle reads as null
// counts as absent, as it does for a lookup in the map. Keys outside the grid
// (the refill's cells above the top row) are still found by their text, so a
// lookup answers what the map would. The index holds plain pointers: it is
// valid while the map and its pieces stay as they were when it was built.
#include <array>
#include <charconv>
#include <string>

#include "board/CapPosition.h"
#include "board/core/CellMap.h"

namespace boardcore {

inline constexpr int kGridColumns = CapPosition::kMaxX + 1;
inline constexpr int kGridRows = CapPosition::kMaxY + 1;

// The index of a cell within the grid (the caller checks isInBounds first).
inline constexpr int cellIndexOf(int x, int y) { return x * kGridRows + y; }

namespace detail {
// The grid cell of a key written as ToPosKey writes one ("x,y", no leading
// zeros, no sign for cells of the grid); false for any other text.
inline bool gridCellOfKey(const std::string& key, int& x, int& y) {
  const char* const begin = key.data();
  const char* const end = begin + key.size();
  auto number = [end](const char* from, int& out) -> const char* {
    if (from == end || *from < '0' || *from > '9') return nullptr;
    if (*from == '0' && from + 1 != end && from[1] >= '0' && from[1] <= '9') return nullptr;
    const auto [stop, ec] = std::from_chars(from, end, out);
    return ec == std::errc() ? stop : nullptr;
  };
  const char* comma = number(begin, x);
  if (!comma || comma == end || *comma != ',') return false;
  const char* stop = number(comma + 1, y);
  return stop == end && CapPosition{x, y}.isInBounds();
}
}  // namespace detail

template <class Piece>
class CellIndex {
 public:
  explicit CellIndex(const CellMap<Piece>& map) : map_(&map) {
    map.forEach([this](const std::string& key, const engine::Handle<Piece>& h) {
      int x = 0, y = 0;
      if (detail::gridCellOfKey(key, x, y))
        cells_[static_cast<size_t>(cellIndexOf(x, y))] = h.get();
      else
        hasOutsideKeys_ = true;
    });
  }

  // The piece under the cell's key, or null.
  Piece* at(CapPosition cell) const {
    if (cell.isInBounds()) return cells_[static_cast<size_t>(cellIndexOf(cell.x, cell.y))];
    return hasOutsideKeys_ ? pieceAt(*map_, cell) : nullptr;
  }
  // The piece of a cell of the grid, or null.
  Piece* inGrid(int x, int y) const { return cells_[static_cast<size_t>(cellIndexOf(x, y))]; }

 private:
  const CellMap<Piece>* map_;
  std::array<Piece*, kGridColumns * kGridRows> cells_{};
  bool hasOutsideKeys_ = false;
};

}  // namespace boardcore
