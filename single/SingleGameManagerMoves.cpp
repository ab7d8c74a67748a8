// The moves-left count and the hint of the single-player board. Once the board
// has settled the controller counts the swaps that would make a line (every
// neighbour of every colour cap, all six directions) and the specials that can
// be fired, keeps the last counted swap as the hint (the first special when no
// swap counts), and reports a board without moves. The hint blinks that move
// and costs 5 % of the score.
#include <cmath>

#include "board/core/BoardGeometry.h"
#include "board/core/CellIndex.h"
#include "board/core/LineFinder.h"
#include "board/core/MoveCount.h"
#include "engine/core/Engine.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"

void SingleGameManager::lateUpdate() { beatMovesCount(); }

int SingleGameManager::countMovesNow() {
  copyCapsDic = saveData->capDic;
  checkCaps = copyCapsDic.values();
  countedCaps.clear();
  lineCaps.clear();
  lastHintCaps.clear();
  hintCells_.clear();
  std::vector<const SingleCap*> claimed;
  claimed.reserve(64);
  // The copy does not change during the count: its cells are read once into an index, and the
  // neighbour look-ups and line searches (findhSameCapsByTargetCap on the copy) go through it.
  const boardcore::CellIndex<SingleCap> cells(copyCapsDic);
  auto find = [&cells](SingleCap* c) { return boardcore::findLines(c, cells); };
  int n = 0;
  for (const engine::Handle<SingleCap>& oh : checkCaps) {
    SingleCap* o = oh.get();
    if (!o) continue;
    const int kind = static_cast<int>(o->type);
    if (kind < 200) {
      for (CapDirection d : boardcore::kCountDirections) {
        SingleCap* t = cells.at(boardcore::neighbourPosition(o->pos, d));
        if (!t || static_cast<int>(t->type) >= 200) continue;
        const auto [l1, l2] = boardcore::trialSwapLines(o, t, find);
        const int k1 = boardcore::claimNewLinePieces(l1, o, t, lineCaps, claimed);
        const int k2 = boardcore::claimNewLinePieces(l2, o, t, lineCaps, claimed);
        if (k1 < 3 && k2 < 3) continue;
        ++n;
        lastHintCaps = {engine::Handle<SingleCap>(o), engine::Handle<SingleCap>(t)};
        hintCells_ = {o->pos, t->pos};
      }
    } else if (kind > 200) {
      ++n;
      if (lastHintCaps.empty()) {
        lastHintCaps.emplace_back(o);
        hintCells_ = {o->pos};
      }
    }
    countedCaps.emplace_back(o);
  }
  return n;
}

int SingleGameManager::hintCost(float score) {
  return static_cast<int>(std::nearbyint(static_cast<double>(score) * 0.05));
}

void SingleGameManager::hint() {
  // Each hint cap must still stand in the cell it was found in.
  bool shown = !lastHintCaps.empty() && !isAsyncOperating && hintCells_.size() == lastHintCaps.size();
  for (size_t i = 0; shown && i < lastHintCaps.size(); ++i) {
    const SingleCap* c = lastHintCaps[i].get();
    shown = c && CapPositionEqual(c->pos, hintCells_[i]) && capAt(c->pos) == c;
  }
  if (!shown) {
    playSoundEffect("Audio/wrong");
    return;
  }
  playSoundEffect("Audio/hint");
  for (const auto& h : lastHintCaps)
    if (SingleCap* c = h.get()) c->hintAnimation();
  const int p = hintCost(saveData->score);
  if (saveData->score - static_cast<float>(p) > 0.f) {
    saveData->score -= static_cast<float>(p);
    displayFloatScoreByPosition(engine::Vector3{560.f, 120.f, 0.f}, -p, 0);
  }
}
