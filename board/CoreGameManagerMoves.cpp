// The moves count and the hint. Once the board has settled the controller
// counts the swaps that would make a line (and the special caps that could be
// fired), keeps the last unlocked swap as the hint (a special cap only when no
// swap was found), and asks whether to give up when there is none.
#include <algorithm>

#include "board/Cap.h"
#include "board/core/BoardGeometry.h"
#include "board/core/CellIndex.h"
#include "board/core/LineFinder.h"
#include "board/core/MoveCount.h"
#include "board/CoreGameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
bool holds(const std::vector<const Cap*>& list, const Cap* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}
}  // namespace

void CoreGameManager::lateUpdate() { beatMovesCount(); }

int CoreGameManager::countMovesNow() {
  copyCapsDic = saveData->capDic;
  checkCaps = copyCapsDic.values();
  countedCaps.clear();
  lineCaps.clear();
  lastHintCaps.clear();
  lastHintKeys.clear();
  // Look-up sets beside the lists: the count walks every pair of neighbours.
  std::vector<const Cap*> inLines;
  std::vector<const Cap*> examined;
  inLines.reserve(64);
  examined.reserve(64);
  // The copy does not change during the count: its cells are read once into an index, and the
  // neighbour look-ups and line searches (findhSameCapsByTargetCap on the copy) go through it.
  const boardcore::CellIndex<Cap> cells(copyCapsDic);
  int n = 0;
  for (const engine::Handle<Cap>& ph : checkCaps) {
    Cap* p = ph.get();
    if (!p || holds(examined, p)) continue;
    examined.push_back(p);
    const int kind = static_cast<int>(p->type);
    if (kind < 200) {
      for (CapDirection d : boardcore::kCountDirections) {
        Cap* q = cells.at(boardcore::neighbourPosition(p->pos, d));
        if (!q || static_cast<int>(q->type) >= 200) continue;
        const auto [lq, lp] =
            boardcore::trialSwapLines(p, q, [&cells](Cap* c) { return boardcore::findLines(c, cells); });
        if (!touchEnable) {
          isAsyncOperating = false;
          return -1;
        }
        if (saveData->comboTimes > 0) {
          isAsyncOperating = false;
          needCountMovesLeft = false;
          return -1;
        }
        const int a = boardcore::claimNewLinePieces(lq, p, q, lineCaps, inLines);
        const int b = boardcore::claimNewLinePieces(lp, p, q, lineCaps, inLines);
        if (a <= 2 && b <= 2) continue;
        n += 1;
        const std::string pKey = p->pos.ToPosKey();
        const std::string qKey = q->pos.ToPosKey();
        if (saveData->checkRoundItem(pKey) || saveData->checkRoundItem(qKey)) continue;
        lastHintCaps.clear();
        lastHintKeys.clear();
        for (const std::string& key : {pKey, qKey}) {
          const engine::Handle<Cap>* under = copyCapsDic.find(key);
          lastHintCaps.push_back(under ? *under : engine::Handle<Cap>());
          lastHintKeys.push_back(key);
        }
        break;
      }
    } else if (kind >= 300) {
      n += 1;
      if (lastHintCaps.empty()) {
        lastHintCaps.emplace_back(p);
        lastHintKeys.push_back(p->pos.ToPosKey());
      }
    }
    countedCaps.emplace_back(p);
  }
  return n;
}

void CoreGameManager::hint() {
  engine::Log::info("CoreGameManager::hint: {} hint pieces", lastHintCaps.size());
  bool shown = !lastHintCaps.empty() && !isAsyncOperating && lastHintCaps.size() == lastHintKeys.size();
  for (size_t i = 0; shown && i < lastHintCaps.size(); ++i) {
    Cap* c = lastHintCaps[i].get();
    shown = c && capAt(c->pos) == c && c->pos.ToPosKey() == lastHintKeys[i];
  }
  if (!shown) {
    playSoundEffect("Audio/wrong");
    return;
  }
  playSoundEffect("Audio/hint");
  for (auto& h : lastHintCaps)
    if (Cap* c = h.get()) c->hintAnimation();
}
