// The line search of the board: which pieces stand in a line of three or more
// through a given piece, on the three axes of the grid.
#include "board/Cap.h"
#include "board/core/LineFinder.h"
#include "board/CoreGameManager.h"

void CoreGameManager::estimateSameColor(std::vector<Cap*>& sameColorCaps, Cap* targetCap, CapPosition pos1,
                                        CapPosition pos0, const CapDictionary& capsDic) {
  boardcore::pairTest(sameColorCaps, targetCap, pos1, pos0, capsDic);
}

std::vector<Cap*> CoreGameManager::findhSameCapsByTargetCap(Cap* targetCap, const CapDictionary& capsDic) {
  return boardcore::findLines(targetCap, capsDic);
}
