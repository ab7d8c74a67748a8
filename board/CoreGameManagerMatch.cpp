// The line search of the board: which pieces stand in a line of three or more
// through a given piece, on the three axes of the grid.
#include <algorithm>

#include "board/Cap.h"
#include "board/CoreGameManager.h"

namespace {
bool contains(const std::vector<Cap*>& list, const Cap* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// The key "x,y" of a cell within the search's reach, written without formatting.
std::string cellKey(int x, int y) {
  char buf[8];
  int n = 0;
  buf[n++] = static_cast<char>('0' + x);
  buf[n++] = ',';
  if (y >= 10) buf[n++] = static_cast<char>('0' + y / 10);
  buf[n++] = static_cast<char>('0' + y % 10);
  return std::string(buf, static_cast<size_t>(n));
}

bool sameColour(const Cap* c, CapColor colour) {
  return isColorCapType(c->type) && colour != CapColor::None && c->surfaceColor == colour;
}

// The working list of one axis: at most the five cells of the axis.
struct Run {
  Cap* caps[5];
  int size = 0;
  bool has(const Cap* c) const { return std::find(caps, caps + size, c) != caps + size; }
  void add(Cap* c) {
    if (!has(c)) caps[size++] = c;
  }
};
}  // namespace

void CoreGameManager::estimateSameColor(std::vector<Cap*>& sameColorCaps, Cap* targetCap, CapPosition pos1,
                                        CapPosition pos0, const CapDictionary& capsDic) {
  if (!pos1.isInBounds() || !pos0.isInBounds()) return;
  auto pieceAt = [&](CapPosition p) -> Cap* {
    if (CapPositionEqual(p, targetCap->pos)) return targetCap;
    const engine::Handle<Cap>* h = capsDic.find(p.ToPosKey());
    return h ? h->get() : nullptr;
  };
  Cap* c1 = pieceAt(pos1);
  Cap* c0 = pieceAt(pos0);
  if (!c1 || !c0) return;
  const CapColor colour = targetCap->surfaceColor;
  if (sameColour(c1, colour) && sameColour(c0, colour)) {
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
  const CapColor colour = targetCap->surfaceColor;
  // Per axis the step toward the N, NW or NE end; the windows of estimateSameColor
  // are the pairs (+1, +2), (0, +1), (-1, 0), (-2, -1) of the axis's five cells,
  // each cell looked up once.
  static constexpr int kStep[3][2] = {{0, 2}, {-1, 1}, {1, 1}};
  static constexpr int kWindows[4][2] = {{1, 2}, {0, 1}, {-1, 0}, {-2, -1}};  // (pos1, pos0)
  for (int axis = 0; axis < 3; ++axis) {
    Cap* cell[5];
    bool inside[5];
    for (int o = -2; o <= 2; ++o) {
      const CapPosition p{x + o * kStep[axis][0], y + o * kStep[axis][1]};
      inside[o + 2] = p.isInBounds();
      if (o == 0) {
        cell[2] = targetCap;
      } else if (!inside[o + 2]) {
        cell[o + 2] = nullptr;
      } else {
        const engine::Handle<Cap>* h = capsDic.find(cellKey(p.x, p.y));
        cell[o + 2] = h ? h->get() : nullptr;
      }
    }
    Run same;
    for (const auto& w : kWindows) {
      const int i1 = w[0] + 2, i0 = w[1] + 2;
      if (!inside[i1] || !inside[i0]) continue;
      Cap* c1 = cell[i1];
      Cap* c0 = cell[i0];
      if (!c1 || !c0) continue;
      if (sameColour(c1, colour) && sameColour(c0, colour)) {
        same.add(c0);
        same.add(c1);
      } else if (same.size <= 2) {
        same.size = 0;
      }
    }
    if (same.size >= 3)
      for (int i = 0; i < same.size; ++i)
        if (Cap* c = same.caps[i]; !contains(result, c)) {
          c->tagIndex = tag + axis;
          result.push_back(c);
        }
  }
  return result;
}
