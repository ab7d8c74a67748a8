// The line search of the board: which pieces stand in a line of three or more
// through a given piece, on the three axes of the grid.
#include <algorithm>

#include "board/Cap.h"
#include "board/CoreGameManager.h"

namespace {
bool contains(const std::vector<Cap*>& list, const Cap* c) { return std::find(list.begin(), list.end(), c) != list.end(); }
bool inBounds(CapPosition p) { return p.x >= 0 && p.x <= 7 && p.y >= 0 && p.y <= 14; }
}  // namespace

void CoreGameManager::estimateSameColor(std::vector<Cap*>& sameColorCaps, Cap* targetCap, CapPosition pos1,
                                        CapPosition pos0, const CapDictionary& capsDic) {
  if (!inBounds(pos1) || !inBounds(pos0)) return;
  auto pieceAt = [&](CapPosition p) -> Cap* {
    if (CapPositionEqual(p, targetCap->pos)) return targetCap;
    const engine::Handle<Cap>* h = capsDic.find(p.ToPosKey());
    return h ? h->get() : nullptr;
  };
  Cap* c1 = pieceAt(pos1);
  Cap* c0 = pieceAt(pos0);
  if (!c1 || !c0) return;
  const CapColor colour = targetCap->surfaceColor;
  if (isColorCapType(c1->type) && isColorCapType(c0->type) && colour != CapColor::None && c1->surfaceColor == colour &&
      c0->surfaceColor == colour) {
    if (!contains(sameColorCaps, c0)) sameColorCaps.push_back(c0);
    if (!contains(sameColorCaps, c1)) sameColorCaps.push_back(c1);
    return;
  }
  if (sameColorCaps.size() <= 2) sameColorCaps.clear();
}

std::vector<Cap*> CoreGameManager::findhSameCapsByTargetCap(Cap* targetCap, const CapDictionary& capsDic) {
  std::vector<Cap*> result;
  if (!targetCap || !isColorCapType(targetCap->type)) return result;
  const int x = targetCap->pos.x;
  const int y = targetCap->pos.y;
  const int tag = static_cast<int>(targetCap->type) + x + y + static_cast<int>(targetCap->bonusType) + 100;
  struct Window {
    int x1, y1, x0, y0;
  };
  const Window axes[3][4] = {
      {{x, y + 2, x, y + 4}, {x, y, x, y + 2}, {x, y - 2, x, y}, {x, y - 4, x, y - 2}},
      {{x - 1, y + 1, x - 2, y + 2}, {x, y, x - 1, y + 1}, {x + 1, y - 1, x, y}, {x + 2, y - 2, x + 1, y - 1}},
      {{x + 1, y + 1, x + 2, y + 2}, {x, y, x + 1, y + 1}, {x - 1, y - 1, x, y}, {x - 2, y - 2, x - 1, y - 1}},
  };
  std::vector<Cap*> same;
  for (int axis = 0; axis < 3; ++axis) {
    same.clear();
    for (const Window& w : axes[axis]) estimateSameColor(same, targetCap, {w.x1, w.y1}, {w.x0, w.y0}, capsDic);
    if (same.size() >= 3)
      for (Cap* c : same)
        if (!contains(result, c)) {
          c->tagIndex = tag + axis;
          result.push_back(c);
        }
  }
  return result;
}
