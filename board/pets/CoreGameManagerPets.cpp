// The puzzle round's two characters: placed at the end of the start fill on the
// cells the round names, flown in from above the screen's two top corners, and
// woken by a tap or a drag on the cap they stand on.
#include <string>
#include <vector>

#include "board/Cap.h"
#include "board/core/PuzzleCharacter.h"
#include "board/CoreGameManager.h"
#include "board/pets/Pet.h"
#include "board/RoundRecords.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"

std::vector<CapPosition> CoreGameManager::petCells(const std::string& petCapPositions) {
  std::vector<CapPosition> out;
  for (const auto& cell : boardcore::characterCells(petCapPositions))
    if (cell) out.push_back(*cell);
  return out;
}

void CoreGameManager::setupPuzzleLayer() {
  engine::Transform* layer = willRemovedLayer() ? &willRemovedLayer()->transform() : nullptr;
  Pet* male = Pet::create("RoleMale", layer);
  Pet* female = Pet::create("RoleFemale", layer);
  if (!male || !female) return;
  male->initData();
  female->initData();
  const auto cells = boardcore::characterCells(saveData->petCapPositions);
  const float w = static_cast<float>(engine::Device::screenWidth());
  const float h = static_cast<float>(engine::Device::screenHeight());
  Pet* roles[] = {male, female};
  const engine::Vector3 from[] = {{0.f, h + 100.f, 0.f}, {w, h + 100.f, 0.f}};
  for (size_t i = 0; i < 2; ++i)
    if (const auto& cell = cells[i]) {
      roles[i]->pos = *cell;
      roles[i]->onCap = capAt(*cell);
      roles[i]->transform().setLocalPosition(from[i]);
      roles[i]->flyToPosition();
    }
  saveData->pets.emplace_back(male);
  saveData->pets.emplace_back(female);
}

void CoreGameManager::tellPetsOnCell(CapPosition cell) {
  if (roundType() != RoundType::Puzzle) return;
  for (auto& h : saveData->pets) {
    Pet* pet = h.get();
    if (pet && pet->onCap && CapPositionEqual(pet->onCap->pos, cell)) pet->tappedByplayer();
  }
}
