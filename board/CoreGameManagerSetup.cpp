// The set-up that depends on the round type: the target cells of the HUD, the
// goal text of given-piece rounds (made up from the present colours in
// RandomSpecified rounds), the given pieces on fixed or random cells, the
// per-kind target counts and the counts of blockers on the board; and the
// check of a round row before any of it is built.
#include <algorithm>
#include <exception>
#include <set>

#include "board/BoardLayers.h"
#include "board/BoardRandom.h"
#include "board/BoardTemplates.h"
#include "board/Cap.h"
#include "board/CapKinds.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "board/PlacementTables.h"
#include "board/PresentCaps.h"
#include "board/RoundRecords.h"
#include "board/RoundText.h"
#include "board/targets/TargetItems.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/data/NSEntityFactory.h"

namespace {
// Target cells stand in a row on the HUD, in the order they are made.
constexpr float kTargetCellSpacing = 90.f;

// Returns null without a log entry when the HUD has no target holder or content, and with one when
// the template does not open, so callers must test the result.
template <class Cell>
Cell* openTargetCell(CoreGameManager& gm, const char* className) {
  TargetController* holder = gm.targetController.get();
  engine::SceneObject* content = holder ? holder->content_.get() : nullptr;
  if (!content) return nullptr;
  // Taken before the new cell is opened, so it is the number of children already there: the first
  // cell goes to x = 0, the third to 2 * 90 = 180.
  const int index = content->transform().childCount();
  Cell* cell = openBoardTemplate<Cell>(className, content);
  if (!cell) {
    engine::Log::error("CoreGameManager: round {}: no target cell {}", gm.saveData->round, className);
    return nullptr;
  }
  cell->transform().setLocalPosition({kTargetCellSpacing * static_cast<float>(index), 0.f, 0.f});
  return cell;
}

template <class Cell>
void setupGoalCell(CoreGameManager& gm, const char* className) {
  if (Cell* cell = openTargetCell<Cell>(gm, className)) cell->LoadData();
}

// Used by both addSpecifiedCapsDic and removeSpecifiedCapsDic, so a kind is either counted in and
// out or not at all. A kind admitted in just one of them would leave a wrong count. 203 is not
// counted, though its neighbours are.
bool countsOnBoard(CapType t) {
  const int k = static_cast<int>(t);
  return k == 201 || k == 202 || k == 204 || (k >= 205 && k <= 212);
}
}  // namespace

// ---------------------------------------------------------------- target cells

void CoreGameManager::setupRoundTypeClassicTarget() { setupGoalCell<ClassicTargetItem>(*this, "ClassicTargetItem"); }

// Makes one cell per kind in the target dictionary, so the dictionary must be filled first;
// loadGame calls this after loadGameData for that reason. An empty dictionary gives no cells.
void CoreGameManager::setupRoundTypeSpecifiedTarget() {
  for (int kind : saveData->currentTargetDic.keys())
    if (TargetItem* cell = openTargetCell<TargetItem>(*this, "TargetItem")) cell->LoadData(kind);
}

void CoreGameManager::setupRoundTypeIceTarget() { setupGoalCell<IceTargetItem>(*this, "IceTargetItem"); }
void CoreGameManager::setupRoundTypeLockTarget() { setupGoalCell<LockTargetItem>(*this, "LockTargetItem"); }
void CoreGameManager::setupRoundTypeLockLayer3Target() {
  setupGoalCell<LockLayer3TargetItem>(*this, "LockLayer3TargetItem");
}
void CoreGameManager::setupRoundTypeLockCapTarget() { setupGoalCell<LockCapTargetItem>(*this, "LockCapTargetItem"); }
void CoreGameManager::setupRoundTypeCollectCoinTarget() {
  setupGoalCell<CollectCoinTargetItem>(*this, "CollectCoinTargetItem");
}

// ---------------------------------------------------------------- the goal text of RandomSpecified rounds

void CoreGameManager::initRandomSpecified() {
  // A copy, because drawn kinds are erased from it while presentCapTypes must stay whole for later
  // draws.
  std::vector<CapType> pool = presentCapTypes;
  // range leaves out its upper end, which the index draws below rely on, so k is 2 to 5.
  int k = BoardRandom::range(2, 6);
  // The draw needs k kinds in the pool; a smaller table gives all it has.
  if (k > static_cast<int>(pool.size())) {
    engine::Log::warning("CoreGameManager::initRandomSpecified: round {}: {} goal kinds drawn, {} present",
                         saveData->round, k, pool.size());
    // Without this cut the loop would go on drawing from an empty pool. A draw of 5 with 3 kinds
    // present gives 3 goals.
    k = static_cast<int>(pool.size());
  }
  std::vector<CapType> chosen;
  for (int i = 0; i < k; ++i) {
    const size_t at = static_cast<size_t>(BoardRandom::range(0, static_cast<int>(pool.size())));
    chosen.push_back(pool[at]);
    // Erasing the drawn kind keeps the goals distinct; each kind has just one count in the target
    // dictionary.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  std::string text;
  // Joins the goals in the form that parseKindCounts reads: kinds 1 and 3 with counts 7 and 12
  // become "1,7|3,12". Counts run from 5 to 17.
  for (CapType kind : chosen) {
    if (!text.empty()) text += "|";
    text += std::to_string(static_cast<int>(kind)) + "," + std::to_string(BoardRandom::range(5, 18));
  }
  // The text goes to the row as well as the save data, because readers such as
  // addRandomSpecifiedCaps parse the row's text.
  if (currentClassicRound) currentClassicRound->reachParameter1 = text;
  saveData->reachParameter1 = text;
}

// ---------------------------------------------------------------- given pieces

Cap* CoreGameManager::placeGivenPiece(CapType kind, CapColor colour, CapPosition cell) {
  // Tested before anything is made, so the piece that came first keeps the cell and no stray
  // object is left behind. Nothing here tests whether the cell lies on the board; for fixed pieces
  // checkRoundRow does that.
  if (capAt(cell)) {
    engine::Log::error("CoreGameManager: round {}: the cell {} is given twice; the later piece is left out",
                       saveData->round, cell.ToPosKey());
    return nullptr;
  }
  Cap* piece = makeCapOfClass("Cap" + std::to_string(static_cast<int>(kind)));
  if (!piece) return nullptr;
  piece->setCapTypeAndColor(kind, colour);
  // Piece and shadow must point at each other. A piece for which no shadow could be made is still
  // placed.
  if (CapShadow* shadow = makeCapShadow()) {
    piece->setCapShadow(shadow);
    shadow->setCap(piece);
  }
  piece->setCapPosition(cell);
  addSafeDic(cell, piece);
  return piece;
}

// The path "0" stands for no table. The counts are cleared before that test, so a round without
// given pieces does not keep old ones. An unreadable table is logged and leaves the board without
// given pieces.
void CoreGameManager::addSpecifiedCaps() {
  saveData->currentSpecifiedCapsDic.clear();
  if (!currentClassicRound || currentClassicRound->specifiedCapsPath == "0") return;
  std::vector<std::shared_ptr<SpecifiedCaps>> rows;
  try {
    rows = NSEntityFactory::createByName<SpecifiedCaps>(currentClassicRound->specifiedCapsPath);
  } catch (const std::exception& e) {
    engine::Log::error("CoreGameManager::addSpecifiedCaps: round {}: the table {} cannot be read: {}", saveData->round,
                       currentClassicRound->specifiedCapsPath, e.what());
    return;
  }
  for (const auto& row : rows) placeGivenPiece(row->capType, row->capColor, {row->posX, row->posY});
}

// Even columns use odd rows and odd columns even rows. The full list has 4 * 7 + 4 * 8 = 60 cells;
// leaving out the lowest cell of each column gives 4 * 6 + 4 * 7 = 52.
std::vector<std::string> CoreGameManager::randomSpecifiedCandidates(bool leaveOutBottom) {
  std::vector<std::string> out;
  for (int x = 0; x <= 6; x += 2)
    for (int y = leaveOutBottom ? 3 : 1; y <= 13; y += 2) out.push_back(std::to_string(x) + "_" + std::to_string(y));
  for (int x = 1; x <= 7; x += 2)
    for (int y = leaveOutBottom ? 2 : 0; y <= 14; y += 2) out.push_back(std::to_string(x) + "_" + std::to_string(y));
  return out;
}

// Turns each kind and count of the goal text into that many pieces on randomly drawn cells. The
// goal text must therefore be final before this runs.
void CoreGameManager::addRandomSpecifiedCaps() {
  saveData->currentSpecifiedCapsDic.clear();
  if (!currentClassicRound) return;
  std::vector<std::string> candidates = randomSpecifiedCandidates(currentClassicRound->isRandomGrey());
  const auto pairs = RoundText::parseKindCounts(currentClassicRound->reachParameter1);
  for (size_t k = 0; k < pairs.size(); ++k) {
    const auto [kind, count] = pairs[k];
    for (int i = 0; i < count; ++i) {
      // Pieces already placed stay; the log names what is missing. With 3 pieces of kind 205 and
      // all 4 of kind 206 still to place, it reads "3 of 205, 4 of 206".
      if (candidates.empty()) {
        std::string left = std::to_string(count - i) + " of " + std::to_string(kind);
        for (size_t m = k + 1; m < pairs.size(); ++m)
          left += ", " + std::to_string(pairs[m].second) + " of " + std::to_string(pairs[m].first);
        engine::Log::error("CoreGameManager::addRandomSpecifiedCaps: round {}: no cell is left for {}", saveData->round,
                           left);
        return;
      }
      const size_t at = static_cast<size_t>(BoardRandom::range(0, static_cast<int>(candidates.size())));
      const std::string cell = candidates[at];
      // A drawn cell leaves the list, so two draws of this call never meet on one cell.
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
      const size_t bar = cell.find('_');
      const CapPosition pos{std::stoi(cell.substr(0, bar)), std::stoi(cell.substr(bar + 1))};
      // A piece's colour normally has the same number as its kind. A BlackStar takes a random
      // present colour instead, because checkHackerCaps removes a star only next to a removed cap
      // of the star's colour.
      CapColor colour = static_cast<CapColor>(kind);
      if (kind == static_cast<int>(CapType::BlackStar) && !presentCapTypes.empty())
        colour = static_cast<CapColor>(static_cast<int>(
            presentCapTypes[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(presentCapTypes.size())))]));
      placeGivenPiece(static_cast<CapType>(kind), colour, pos);
    }
  }
}

// ---------------------------------------------------------------- counts

void CoreGameManager::addSpecifiedCapsDic(Cap* cap) {
  if (!cap || !countsOnBoard(cap->type)) return;
  saveData->currentSpecifiedCapsDic[cap->type] += 1;
}

void CoreGameManager::removeSpecifiedCapsDic(Cap* cap) {
  if (!cap || !countsOnBoard(cap->type)) return;
  // Looks the kind up instead of indexing, so removing a kind that was never counted adds no
  // entry.
  if (int* n = saveData->currentSpecifiedCapsDic.find(cap->type)) *n -= 1;
}

void CoreGameManager::checkCurrentTargetDic(Cap* cap) {
  if (!cap) return;
  // Stops at zero: a goal with 1 left stays at 0 however many more of its kind go. Kinds that are
  // not goals are ignored.
  if (int* left = saveData->currentTargetDic.find(static_cast<int>(cap->type)); left && *left > 0) *left -= 1;
}

// ---------------------------------------------------------------- the round row's check

bool CoreGameManager::checkRoundRow() {
  // The checks end at the first failure. The present kinds must be listed before the call, as
  // loadGame does with initPresentCapsList.
  if (!checkRoundGoalAndStars()) return false;
  if (!checkWordMemoryAndPets()) return false;
  if (!checkPresentCaps()) return false;
  const std::string table = currentClassicRound->presentCapPath;
  if (presentCapTypes.empty()) {
    failSetup("the present-caps table \"" + table + "\" has no colour kind below 200");
    return false;
  }
  const RoundType t = roundType();
  // RandomSpecified rounds are left out because initRandomSpecified makes up their goal text from
  // the present kinds.
  if (currentClassicRound->isSpecifiedCapTarget() && t != RoundType::RandomSpecified) {
    std::set<int> kinds;
    for (auto& [kind, count] : RoundText::parseKindCounts(currentClassicRound->reachParameter1)) {
      (void)count;
      // insert reports false for a kind already seen, so "3,5|3,8" is refused; the target
      // dictionary could hold only one of the two counts.
      if (!kinds.insert(kind).second) {
        failSetup("the goal text \"" + currentClassicRound->reachParameter1 + "\" names the kind " +
                  std::to_string(kind) + " twice");
        return false;
      }
      if (!hasCapClass(kind)) {
        failSetup("the goal text \"" + currentClassicRound->reachParameter1 + "\" names the kind " +
                  std::to_string(kind) + ", which has no piece");
        return false;
      }
    }
  }
  // Rounds that put their pieces on random cells and memory rounds skip the table, so a bad one
  // does not stop them.
  const bool fixedPieces = !currentClassicRound->isRandomTopSpecifiedCapTarget() && !isMemoryRound();
  if (fixedPieces && currentClassicRound->specifiedCapsPath != "0") {
    std::vector<std::shared_ptr<SpecifiedCaps>> rows;
    try {
      // Reads the same table as addSpecifiedCaps, but ahead of it: there a failed read is only
      // logged, here it stops the round.
      rows = NSEntityFactory::createByName<SpecifiedCaps>(currentClassicRound->specifiedCapsPath);
    } catch (const std::exception& e) {
      failSetup("the specified-caps table \"" + currentClassicRound->specifiedCapsPath +
                "\" cannot be read: " + e.what());
      return false;
    }
    for (const auto& row : rows) {
      const CapPosition cell{row->posX, row->posY};
      // placeGivenPiece does not test this itself. Two rows naming one cell do pass this check and
      // are settled there.
      if (!cell.isOnBoard()) {
        failSetup("the specified-caps table \"" + currentClassicRound->specifiedCapsPath + "\" row " +
                  std::to_string(row->id()) + " puts a piece off the board at " + cell.ToPosKey());
        return false;
      }
      if (!hasCapClass(static_cast<int>(row->capType))) {
        failSetup("the specified-caps table \"" + currentClassicRound->specifiedCapsPath + "\" row " +
                  std::to_string(row->id()) + " names the kind " + std::to_string(static_cast<int>(row->capType)) +
                  ", which has no piece");
        return false;
      }
    }
  }
  return true;
}
