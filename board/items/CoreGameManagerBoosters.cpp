// CoreGameManager's shared piece replacement of items, boosters and spreading blockers, and
// the boosters the player chose on the round start board, placed as special
// caps once the board is filled.
#include <algorithm>
#include <vector>

#include "app/GameManager.h"
#include "app/net/PlayerData.h"
#include "app/records/ConsumeItems.h"
#include "board/BoardRandom.h"
#include "board/BoardTemplates.h"
#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/CoreGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {
// The draws the booster placement makes at most.
constexpr int kBoosterDraws = 61;
}  // namespace

// Swaps a piece for a newly built one on the same cell. The class name is "Cap" plus the number of
// the type, so a type of value 12 asks for "Cap12". Null means that nothing was changed and oldCap
// still stands; any other result means that oldCap has been destroyed, so callers must go on with
// the returned piece.
Cap* CoreGameManager::replaceCapWithType(Cap* oldCap, CapType type, CapColor capColor) {
  if (!oldCap) return nullptr;
  Cap* next = makeCapOfClass("Cap" + std::to_string(static_cast<int>(type)));
  if (!next) return nullptr;
  next->setCapTypeAndColor(type, capColor);
  if (CapShadow* shadow = makeCapShadow()) {
    next->setCapShadow(shadow);
    shadow->setCap(next);
    shadow->transform().setLocalPosition(glPositionByCapPosition(oldCap->pos));
  }
  next->transform().setLocalPosition(glPositionByCapPosition(oldCap->pos));
  next->bonusType = oldCap->bonusType;
  next->pos = oldCap->pos;
  next->indexChar = oldCap->indexChar;
  // The map entry is made under next->pos, so the position has to be copied from the old piece
  // before this call.
  addSafeDic(next->pos, next);
  next->refreshData();
  next->setupBonus();
  if (CapShadow* s = oldCap->capShadow.get()) engine::SceneObject::destroyImmediate(&s->object());
  // A selection of the old piece is dropped, not passed on to the new one, before the object it
  // points to is destroyed.
  if (currentSelectCap.get() == oldCap) currentSelectCap.reset();
  engine::SceneObject::destroyImmediate(&oldCap->object());
  return next;
}

// Works on a copy of the chosen boosters, so the player's own list is not shortened here. Draws
// are made with replacement: a piece that is refused costs a draw but no booster, and what is left
// after the last draw is only logged. Boosters are taken from the back, so a list A, B, C places C
// first.
void CoreGameManager::addMoneyItems() {
  GameManager* app = GameManager::current();
  if (!app || !app->playerData || app->playerData->useItemList.empty()) return;
  std::vector<std::shared_ptr<ConsumeItem>> left(app->playerData->useItemList.begin(),
                                                 app->playerData->useItemList.end());
  letterCaps.clear();
  saveData->capDic.forEach([this](const std::string&, const engine::Handle<Cap>& h) {
    if (h.get()) letterCaps.push_back(h);
  });
  if (letterCaps.empty()) return;
  std::vector<std::string> used;
  for (int draw = 0; draw < kBoosterDraws && !left.empty(); ++draw) {
    Cap* cap = letterCaps[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(letterCaps.size())))].get();
    if (!cap) continue;
    // The key is copied out now because the piece no longer exists after the replacement below.
    const std::string key = cap->pos.ToPosKey();
    if (static_cast<int>(cap->bonusType) > 4 || static_cast<int>(cap->type) > 200 || saveData->checkRoundItem(key) ||
        std::find(used.begin(), used.end(), key) != used.end())
      continue;
    std::shared_ptr<ConsumeItem> item = left.back();
    left.pop_back();
    if (!item) continue;
    const CapType type = static_cast<CapType>(static_cast<int>(item->itemType));
    CapColor colour = CapColor::Black;
    // These two types need a colour that is on the board, so one is drawn from presentCapTypes;
    // with an empty list they stay Black.
    if (type == CapType::Paint || type == CapType::Opener) {
      if (!presentCapTypes.empty())
        colour = static_cast<CapColor>(static_cast<int>(
            presentCapTypes[static_cast<size_t>(BoardRandom::range(0, static_cast<int>(presentCapTypes.size())))]));
    } else if (type == CapType::Bomb) {
      colour = getMaxCountBombColor();
      // Cleared only after the colour was taken, so a second bomb starts from an empty map.
      bombCountDic.clear();
    }
    used.push_back(key);
    replaceCapWithType(cap, type, colour);
  }
  if (!left.empty())
    engine::Log::warning("CoreGameManager::addMoneyItems: round {}: {} boosters found no cell", saveData->round,
                         left.size());
}
