// CoreGameManager's round-row checks of the memory, letter and puzzle rounds: what their
// set-up needs of the row and the tables before a round may start.
#include <exception>
#include <string>

#include "app/records/TextRecords.h"
#include "board/CoreGameManager.h"
#include "board/RoundRecords.h"
#include "framework/data/NSEntityFactory.h"

namespace {
// Columns 0, 2, 4 and 6 have 7 cells each and columns 1, 3, 5 and 7 have 8 each: 28 + 32 = 60.
constexpr int kCapsOnBoard = 60;
}

// Stops at the first failed check, after handing its reason to failSetup. The round row must be
// loaded before the call, since the Puzzle branch reads it directly.
bool CoreGameManager::checkWordMemoryAndPets() {
  if (isMemoryRound() && goalNumber() > kCapsOnBoard) {
    failSetup("the memory goal " + std::to_string(goalNumber()) + " is above the " + std::to_string(kCapsOnBoard) +
              " caps on the board");
    return false;
  }
  if (roundType() == RoundType::Puzzle) {
    const std::vector<CapPosition> cells = petCells(currentClassicRound->petCapPositions);
    // The size test stands first, so cells[0] and cells[1] are read only when both exist.
    const bool onBoard = cells.size() == 2 && cells[0].isOnBoard() && cells[1].isOnBoard();
    if (!onBoard) {
      failSetup("the pets' cells \"" + currentClassicRound->petCapPositions + "\" are not two cells of the board");
      return false;
    }
  }
  // Only rounds other than memory need words; a throwing table read becomes a failed set-up here.
  if (!isMemoryRound()) {
    size_t words = 0;
    try {
      words = NSEntityFactory::createBySource<Words>().size();
    } catch (const std::exception& e) {
      failSetup(std::string("the word table cannot be read: ") + e.what());
      return false;
    }
    if (words == 0) {
      failSetup("the word table has no words");
      return false;
    }
  }
  return true;
}
