#pragma once
// The ordered cell map of a board: pieces by the cell key "x,y", walked in slot
// order (OrderedDictionary). Adds and removes take the board's lock; replacing
// the piece of a present key and every lookup go without it. A piece is under
// at most one key: moving it frees its old key only while that key still holds it.
#include <mutex>
#include <string>

#include "board/CapPosition.h"
#include "board/OrderedDictionary.h"
#include "engine/core/Handle.h"

namespace boardcore {

template <class Piece>
using CellMap = OrderedDictionary<std::string, engine::Handle<Piece>>;

// The piece under a cell's key, or null.
template <class Piece>
Piece* pieceAt(const CellMap<Piece>& map, CapPosition cell) {
  const engine::Handle<Piece>* h = map.find(cell.ToPosKey());
  return h ? h->get() : nullptr;
}

// Enters `piece` under the cell's key: a present key keeps its slot and takes the
// new piece; an absent one is added while the lock is held.
template <class Piece>
void putInCell(CellMap<Piece>& map, std::mutex& lock, CapPosition cell, Piece* piece) {
  const std::string key = cell.ToPosKey();
  if (engine::Handle<Piece>* existing = map.find(key)) {
    *existing = piece;
    return;
  }
  std::lock_guard<std::mutex> guard(lock);
  map.add(key, piece);
}

// Removes the cell's key while the lock is held; nothing when it is absent.
template <class Piece>
void removeCell(CellMap<Piece>& map, std::mutex& lock, CapPosition cell) {
  const std::string key = cell.ToPosKey();
  if (!map.containsKey(key)) return;
  std::lock_guard<std::mutex> guard(lock);
  map.remove(key);
}

// Frees the piece's current key when it still holds this piece, then sets the
// piece's cell; the caller enters it under the new key (with its own after-add rule).
template <class Piece>
void leaveCell(CellMap<Piece>& map, std::mutex& lock, CapPosition to, Piece* piece) {
  const std::string oldKey = piece->pos.ToPosKey();
  if (engine::Handle<Piece>* held = map.find(oldKey); held && held->get() == piece) {
    std::lock_guard<std::mutex> guard(lock);
    map.remove(oldKey);
  }
  piece->pos = to;
}

}  // namespace boardcore
