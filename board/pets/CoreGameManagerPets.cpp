// The puzzle round's two characters: placed at the end of the start fill on the
// cells the round names, flown in from above the screen's two top corners, and
// woken by a tap or a drag on the cap they stand on.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "board/Cap.h"
#include "board/CoreGameManager.h"
#include "board/pets/Pet.h"
#include "board/RoundRecords.h"
#include "engine/core/Device.h"
#include "engine/core/SceneObject.h"

namespace {
std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t at = text.find(by); at != std::string::npos; at = text.find(by, start)) {
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  out.push_back(text.substr(start));
  return out;
}

std::optional<int> number(const std::string& text) {
  int v = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (err != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return v;
}

// A cell written "x,y"; none unless both are numbers.
std::optional<CapPosition> cellOf(const std::string& text) {
  const auto parts = split(text, ',');
  if (parts.size() < 2) return std::nullopt;
  const auto x = number(parts[0]), y = number(parts[1]);
  if (!x || !y) return std::nullopt;
  return CapPosition{*x, *y};
}
}  // namespace

std::vector<CapPosition> CoreGameManager::petCells(const std::string& petCapPositions) {
  std::vector<CapPosition> out;
  const auto parts = split(petCapPositions, '|');
  if (parts.size() < 2) return out;
  for (size_t i = 0; i < 2; ++i)
    if (auto cell = cellOf(parts[i])) out.push_back(*cell);
  return out;
}

void CoreGameManager::setupPuzzleLayer() {
  engine::Transform* layer = willRemovedLayer() ? &willRemovedLayer()->transform() : nullptr;
  Pet* male = Pet::create("RoleMale", layer);
  Pet* female = Pet::create("RoleFemale", layer);
  if (!male || !female) return;
  male->initData();
  female->initData();
  const auto parts = split(saveData->petCapPositions, '|');
  const float w = static_cast<float>(engine::Device::screenWidth());
  const float h = static_cast<float>(engine::Device::screenHeight());
  if (parts.size() >= 2) {
    Pet* roles[] = {male, female};
    const engine::Vector3 from[] = {{0.f, h + 100.f, 0.f}, {w, h + 100.f, 0.f}};
    for (size_t i = 0; i < 2; ++i)
      if (auto cell = cellOf(parts[i])) {
        roles[i]->pos = *cell;
        roles[i]->onCap = capAt(*cell);
        roles[i]->transform().setLocalPosition(from[i]);
        roles[i]->flyToPosition();
      }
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
