// The puzzle round's two characters on the single-player board: the row's
// cells checked when the round is set up, the two flown in from above the
// screen's top corners when the first fill has settled, and the two restored
// from a snapshot straight onto their cells.
#include <string>

#include "app/records/SingleRound.h"
#include "board/core/PuzzleCharacter.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SinglePet.h"

namespace {
// Index 0 is the male and 1 the female here, in kWho, and in the cells that characterCells
// returns; the loops below rely on this shared order.
constexpr const char* kRoles[2] = {"SingleRoleMale", "SingleRoleFemale"};
constexpr const char* kWho[2] = {"male", "female"};
}  // namespace

// Passes every round that isn't a puzzle. For a puzzle round it stops at the first bad cell,
// reports it once through failSetup with the table, the round and the raw text, and returns false.
bool SingleGameManager::checkPetCells(const std::string& table) {
  if (rowType() != SingleRoundType::Puzzle) return true;
  const std::string& text = currentSingleRound->petCapPositions;
  const auto cells = boardcore::characterCells(text);
  for (size_t i = 0; i < 2; ++i) {
    std::string why;
    if (!cells[i])
      why = "has no cell for the " + std::string(kWho[i]);
    else if (!cells[i]->isOnBoard())
      why = "puts the " + std::string(kWho[i]) + " on " + cells[i]->ToPosKey() + ", which holds no cap";
    if (why.empty()) continue;
    failSetup("the puzzle round " + std::to_string(saveData->round) + " of \"" + table +
              "\" has the character cells \"" + text + "\", which " + why);
    return false;
  }
  return true;
}

// Needs the caps in place, because each character is tied to the cap on its cell. The characters
// come as a pair: if one can't be created, the other is destroyed and saveData->pets stays as it
// was.
void SingleGameManager::setupPuzzleLayer() {
  engine::Transform* layer = willRemovedLayer() ? &willRemovedLayer()->transform() : nullptr;
  SinglePet* roles[2] = {SinglePet::create(kRoles[0], layer), SinglePet::create(kRoles[1], layer)};
  if (!roles[0] || !roles[1]) {
    engine::Log::error("SingleGameManager::setupPuzzleLayer: the characters' templates are missing");
    for (SinglePet* pet : roles)
      if (pet) engine::SceneObject::destroyImmediate(&pet->object());
    return;
  }
  const auto cells = boardcore::characterCells(saveData->petCapPositions);
  const float w = static_cast<float>(engine::Device::screenWidth());
  const float h = static_cast<float>(engine::Device::screenHeight());
  // The male starts 100 above the top left corner and the female 100 above the top right, so both
  // are out of view before they fly in.
  const engine::Vector3 from[2] = {{0.f, h + 100.f, 0.f}, {w, h + 100.f, 0.f}};
  for (size_t i = 0; i < 2; ++i) {
    SinglePet* pet = roles[i];
    pet->initData();
    // A character without a cell is still initialised and listed below, but gets no start place
    // and doesn't fly.
    if (!cells[i]) continue;
    pet->pos = *cells[i];
    pet->onCap = capAt(*cells[i]);
    if (!pet->onCap)
      engine::Log::error("SingleGameManager::setupPuzzleLayer: the {}'s cell {} holds no cap", kWho[i],
                         cells[i]->ToPosKey());
    pet->transform().setLocalPosition(from[i]);
    pet->flyToPosition();
  }
  saveData->pets.emplace_back(roles[0]);
  saveData->pets.emplace_back(roles[1]);
}

// Removes the present characters first, so a repeated restore leaves no doubles. Fewer than two
// cells means a round without characters, and the list stays empty.
void SingleGameManager::restorePets(const std::vector<CapPosition>& cells) {
  for (auto& h : saveData->pets)
    if (SinglePet* pet = h.get()) engine::SceneObject::destroyImmediate(&pet->object());
  saveData->pets.clear();
  if (cells.size() < 2) return;
  engine::Transform* layer = willRemovedLayer() ? &willRemovedLayer()->transform() : nullptr;
  for (size_t i = 0; i < 2; ++i) {
    SinglePet* pet = SinglePet::create(kRoles[i], layer);
    if (!pet) continue;
    pet->initData();
    pet->pos = cells[i];
    pet->onCap = capAt(pet->pos);
    // Set straight to the cell's place, with no flight as in setupPuzzleLayer.
    pet->transform().setLocalPosition(glPositionByCapPosition(pet->pos));
    saveData->pets.emplace_back(pet);
    pet->startCheckPositon();
  }
}
