// The round-row checks of the memory, letter and puzzle rounds: what their
// set-up needs of the row and the tables before a round may start.
#include <string>

#include "board/CoreGameManager.h"
#include "board/RoundRecords.h"

namespace {
constexpr int kCapsOnBoard = 60;
}

bool CoreGameManager::checkWordMemoryAndPets() {
  if (isMemoryRound() && goalNumber() > kCapsOnBoard) {
    failSetup("the memory goal " + std::to_string(goalNumber()) + " is above the " + std::to_string(kCapsOnBoard) +
              " caps on the board");
    return false;
  }
  return true;
}
