// The bot in memory and puzzle rounds: opening caps two at a time by recall,
// choosing the swap that brings the characters together, and the checks of both.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/pets/Pet.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace {
// Steps between two cells of the board (columns apart, then the rest of the rows).
int cellDistance(CapPosition a, CapPosition b) {
  // With 1 column and 5 rows apart this gives 1 + (5 - 1) / 2 = 3. With 3 columns and 1 row the
  // second term would be negative, so it is held at 0 and the result is 3.
  const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
  return dx + std::max(0, (dy - dx) / 2);
}
}  // namespace

// One walk gathers both figures. An odd colour count means some cap has lost its partner and the
// board cannot be cleared in pairs.
bool BoardBot::checkMemory() {
  CoreGameManager* gm = CoreGameManager::current();
  int open = 0;
  std::map<int, int> colours;
  gm->saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    const Cap* c = h.get();
    if (!c) return;
    if (c->state == GameCharacterState::CapFlipBack) ++open;
    colours[static_cast<int>(c->surfaceColor)] += 1;
  });
  if (open > 2) return fail(std::to_string(open) + " memory caps are open");
  for (auto [colour, n] : colours)
    if (n % 2) return fail("the colour " + std::to_string(colour) + " is on " + std::to_string(n) + " caps");
  return true;
}

bool BoardBot::openMemoryCap() {
  CoreGameManager* gm = CoreGameManager::current();
  std::vector<Cap*> closed;
  gm->saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    Cap* c = h.get();
    // The selected and the checked cap are excluded, so the tap does not land on one already in
    // play.
    if (c && c->isEnableClick && c != gm->currentSelectCap.get() && c != gm->currentCheckedCap.get())
      closed.push_back(c);
  });
  if (closed.empty()) return false;
  Cap* pick = nullptr;
  // A selected cap means this is the turn's second tap; without one the pick is a plain draw.
  Cap* first = gm->currentSelectCap.get();
  if (first) {
    // The second cap: recalled, or (forgetful) only every other time.
    std::vector<Cap*> same;
    for (Cap* c : closed)
      if (c->surfaceColor == first->surfaceColor) same.push_back(c);
    // Perfect memory takes no draw here. A forgetful bot can still hit the partner by luck: with 5
    // closed caps and one partner, the chance is 1/2 + 1/2 * 1/5, or 60%.
    const bool recalls = memory_ == Memory::Perfect || random_.range(0, 2) == 0;
    if (recalls && !same.empty()) pick = same[static_cast<size_t>(random_.range(0, static_cast<int>(same.size())))];
  }
  if (!pick) pick = closed[static_cast<size_t>(random_.range(0, static_cast<int>(closed.size())))];
  engine::EventSystem::shared().click(screenOf(pick->pos));
  return true;
}

bool BoardBot::checkPets() {
  CoreGameManager* gm = CoreGameManager::current();
  for (const auto& h : gm->saveData->pets) {
    const Pet* pet = h.get();
    // A character that has not begun its position check is passed over.
    if (!pet || !pet->isStartCheckPositon) continue;
    const Cap* cap = pet->onCap.get();
    if (!cap) return fail("a character rides no cap");
    if (!CoreGameManager::CapPositionEqual(pet->pos, cap->pos) || gm->capAt(cap->pos) != cap)
      return fail("a character stands on " + pet->pos.ToPosKey() + ", its cap on " + cap->pos.ToPosKey());
  }
  return true;
}

// Tries the swaps on paper without touching the board. `options` must not be empty, since both
// returns index a drawn element.
BoardBot::Swap BoardBot::puzzleSwap(const std::vector<Swap>& options) {
  CoreGameManager* gm = CoreGameManager::current();
  const auto& pets = gm->saveData->pets;
  // Without two characters there is no distance to shorten, so a swap is drawn at random.
  if (pets.size() < 2 || !pets[0] || !pets[1])
    return options[static_cast<size_t>(random_.range(0, static_cast<int>(options.size())))];
  const CapPosition a = pets[0]->pos, b = pets[1]->pos;
  int best = 1 << 30;
  std::vector<Swap> bestSwaps;
  for (const Swap& s : options) {
    // The characters move with their caps.
    auto moved = [&s](CapPosition p) {
      // When the characters stand on both ends of a swap they trade cells, and their distance
      // stays the same.
      if (CoreGameManager::CapPositionEqual(p, s.from)) return s.to;
      if (CoreGameManager::CapPositionEqual(p, s.to)) return s.from;
      return p;
    };
    const int d = cellDistance(moved(a), moved(b));
    // A new best empties the list and the next test then adds it. Distances 4, 3, 3, 5 leave the
    // two swaps with 3 to draw from.
    if (d < best) {
      best = d;
      bestSwaps.clear();
    }
    if (d == best) bestSwaps.push_back(s);
  }
  return bestSwaps[static_cast<size_t>(random_.range(0, static_cast<int>(bestSwaps.size())))];
}
