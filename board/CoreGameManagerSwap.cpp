// The board game's own steps of the swap (the swap is the shared body's,
// board/core/GameBodySwap.h): the swapped pieces in the lines made turn over with
// them, and at the swap's end a piece that does not turn over shows its stars again.
#include <algorithm>

#include "board/Cap.h"
#include "board/CoreGameManager.h"

void CoreGameManager::swapMadeLines(const std::vector<Cap*>& lines, Cap* oneCap, Cap* otherCap) {
  for (Cap* c : {oneCap, otherCap})
    if (std::find(lines.begin(), lines.end(), c) != lines.end()) c->state = GameCharacterState::CapWillFlip;
}

void CoreGameManager::onSwapCapPosEnd(Cap* oneCap, Cap* otherCap) {
  for (Cap* c : {oneCap, otherCap}) {
    if (!c) continue;
    if (c->state != GameCharacterState::CapWillFlip) c->resumeChildStarAnimations();
  }
  for (Cap* c : {oneCap, otherCap})
    if (c) c->state = GameCharacterState::CapIdle;
}
