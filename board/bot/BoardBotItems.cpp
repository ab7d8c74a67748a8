// The bot's watch over the board items: the item map's shape, the lock caps on
// their pieces, the books of cleared and created items, and the refused drag
// off a locked cell.
#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "app/GameManager.h"
#include "app/net/NSPomeloManager.h"
#include "app/net/PlayerData.h"
#include "app/records/ClassicRound.h"
#include "app/records/ConsumeItems.h"
#include "board/BoardLayers.h"
#include "board/BoardServices.h"
#include "board/bot/BoardBot.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/items/BoardColorSelect.h"
#include "board/items/BoardConsumeItem.h"
#include "board/items/RoundItemKinds.h"
#include "board/items/UseItemController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/BoardMaskUseItem.h"
#include "framework/ui/NSUICanvas.h"

namespace {
// These helpers and checks watch the board items from two sides, the map in the save data and the
// item objects under the ice and lock layers, and play the item bar through pointer clicks. Items
// noted in itemsSeen_ by one call of itemChanges are the baseline for the next, and checkModeItems
// judges the changes that call returns, so the two belong together once per settled move.
// useAnItem picks a usable bar cell, clicks its way to a target, waits for the reply and compares
// the books with values taken before the click. A broken rule ends a check through fail, which
// keeps the reason.
std::vector<RoundItemBase*> allItems(CoreGameManager* gm) {
  std::vector<RoundItemBase*> out;
  for (engine::Component* layer : {static_cast<engine::Component*>(gm->iceController.get()),
                                   static_cast<engine::Component*>(gm->lockController.get())}) {
    if (!layer) continue;
    for (RoundItemBase* i : layer->object().getComponentsInChildren<RoundItemBase>(true)) out.push_back(i);
  }
  return out;
}

// Whether an item that is no longer live was cleared by the game (not moved by a special mode).
bool wasCleared(RoundItemBase* item) {
  // This kind is decided by its number alone: 4 or more is cleared, while 3 is not, whatever its
  // count says.
  if (auto* layer3 = dynamic_cast<RoundItemLockLayer3*>(item)) return layer3->number >= 4;
  if (auto* lockCap = dynamic_cast<RoundItemLockCap*>(item)) {
    // A lock cap goes with its piece, so it is cleared when the piece is gone or falling off. A
    // piece in another state means the item went some other way.
    Cap* cap = lockCap->onCap.get();
    return !cap || cap->state == GameCharacterState::CapFallOff;
  }
  return item->count >= 1;
}
}  // namespace

// The first pass walks the map and collects what it lists; the second walks the items found under
// the layers and looks them up in that set. Both directions are needed, since a map without stale
// entries can still lack a live item.
bool BoardBot::checkItems() {
  CoreGameManager* gm = CoreGameManager::current();
  const CapMatchData& data = *gm->saveData;
  std::set<const RoundItemBase*> listed;
  for (const auto& e : data.currentRoundItemDic.entries()) {
    if (e.value.empty()) return fail("the item map keeps the empty key " + e.key);
    for (const RoundItemBase* i : e.value) {
      if (!i) return fail("the item map holds a gone item under " + e.key);
      if (i->posKey_ != e.key) return fail("an item of " + i->posKey_ + " is listed under " + e.key);
      if (!i->startUpdate) return fail("a cleared item is still listed under " + e.key);
      // An item under two keys already fails the key test above, so this catches one repeated
      // within a single list.
      if (!listed.insert(i).second) return fail("an item is listed twice under " + e.key);
    }
  }
  for (RoundItemBase* i : allItems(gm)) {
    if (!i->startUpdate) continue;
    if (!listed.count(i)) return fail("a live item of " + i->posKey_ + " is not listed");
    if (auto* lockCap = dynamic_cast<RoundItemLockCap*>(i)) {
      const Cap* cap = lockCap->onCap.get();
      // The piece's position is compared with both the item's position and its key, because the
      // two are stored apart and could drift. A lock cap without a piece is passed over.
      if (cap && (cap->pos != lockCap->pos || cap->pos.ToPosKey() != i->posKey_))
        return fail("a lock cap lies at " + i->posKey_ + ", its piece at " + cap->pos.ToPosKey());
      // A piece can still carry its old position after the board has given the cell to another, so
      // the board is asked too.
      if (cap && gm->capAt(cap->pos) != cap) return fail("a lock cap rides a piece that left " + i->posKey_);
    }
  }
  return true;
}

// Compares the items noted last time with the live ones now, then makes the live ones the new
// baseline. A second call within the same move would therefore report only what changed since the
// first.
BoardBot::ItemChanges BoardBot::itemChanges() {
  CoreGameManager* gm = CoreGameManager::current();
  const RoundType t = gm->roundType();
  ItemChanges out;
  std::set<const RoundItemBase*> known;
  for (const ItemSeen& s : itemsSeen_) {
    RoundItemBase* i = s.item.get();
    // An item whose object is already gone can no longer be asked how it ended, so it is not
    // counted as cleared.
    if (!i) continue;
    known.insert(i);
    // The kind noted while the item was live decides whether it counts in this round type.
    if (!i->startUpdate && wasCleared(i) && RoundItemBase::countsIn(s.kind, t)) ++out.clearedCounting;
  }
  itemsSeen_.clear();
  for (RoundItemBase* i : allItems(gm)) {
    if (!i->startUpdate) continue;
    // With 3 live items the first call reports none created; if a fourth stands at the next call,
    // that one is reported.
    if (itemsNoted_ && !known.count(i)) out.created[i->roundItemType] += 1;
    itemsSeen_.push_back({engine::Handle<RoundItemBase>(i), i->roundItemType});
  }
  itemsNoted_ = true;
  return out;
}

// Tries the first locked cell that has a colour-cap neighbour and then stops. It also returns true
// when no such pair exists, so true does not prove that a drag was made.
bool BoardBot::tryLockedDrag() {
  CoreGameManager* gm = CoreGameManager::current();
  const CapMatchData& data = *gm->saveData;
  for (const auto& e : data.capDic.entries()) {
    Cap* a = e.value.get();
    if (!a || !data.checkRoundItem(e.key)) continue;
    for (int d = 0; d < 6; ++d) {
      Cap* b = gm->capByCap(a, static_cast<CapDirection>(d));
      if (!b || !isColorCapType(b->type)) continue;
      const int moves = data.currentMoveCount;
      // From the locked cell, and onto it.
      drag({a->pos, b->pos, static_cast<CapDirection>(d)});
      // Direction d + 3 modulo 6 is the opposite one: 1 becomes 4, and 4 becomes 7 % 6 = 1.
      drag({b->pos, a->pos, static_cast<CapDirection>((d + 3) % 6)});
      // Thirty steps give a wrongly accepted drag time to show before the cells are compared.
      for (int i = 0; i < 30; ++i) {
        engine_.step(step_);
        stats_.seconds += step_;
      }
      // The positions are read after the steps and may have followed the pieces, so the move count
      // is compared as well.
      if (gm->capAt(a->pos) != a || gm->capAt(b->pos) != b || data.currentMoveCount != moves)
        return fail("a drag moved the piece of the locked cell " + e.key);
      // Drops a selection the refused drags may have left, so that it cannot pair with the next
      // input.
      gm->currentSelectCap.reset();
      return true;
    }
  }
  return true;
}

// Expects the changes of exactly one move; with two moves' worth, two correctly added items would
// fail.
bool BoardBot::checkModeItems(const ItemChanges& changes) {
  CoreGameManager* gm = CoreGameManager::current();
  const CapMatchData& data = *gm->saveData;
  if (!gm->currentClassicRound) return true;
  const SpecialMode mode = gm->currentClassicRound->specialMode;
  RoundItemType kind = RoundItemType::None;
  if (mode == SpecialMode::RandomCreateRoundItemLock) kind = RoundItemType::RoundItemLock;
  if (mode == SpecialMode::RandomCreateRoundItemLockCap) kind = RoundItemType::RoundItemLockCap;
  if (kind == RoundItemType::None) return true;
  // An entry with count 0 does not exempt the round; one of these types must have a count above 0.
  for (CapType t : {CapType::Black2Lock, CapType::Black2LockCap, CapType::Black2LockLayer3, CapType::Black2LockSnow})
    if (const int* n = data.currentSpecifiedCapsDic.find(t); n && *n > 0) return true;
  auto it = changes.created.find(kind);
  const int came = it == changes.created.end() ? 0 : it->second;
  if (came == 1) return true;
  bool freeCell = false;
  data.capDic.forEach([&](const std::string& key, const engine::Handle<Cap>& h) {
    // Free means a colour cap whose key is absent from the item map, judged on the board as it
    // stands after the move.
    if (h.get() && isColorCapType(h->type) && !data.currentRoundItemDic.containsKey(key)) freeCell = true;
  });
  // No item is accepted only on a full board, while two fail whether or not a cell is free.
  if (came == 0 && !freeCell) return true;
  return fail("the special mode added " + std::to_string(came) + " items in one move");
}

bool BoardBot::lockedDragDue() {
  const CapMatchData& data = *CoreGameManager::current()->saveData;
  bool locked = false;
  data.currentRoundItemDic.forEach(
      [&](const std::string& key, const std::vector<RoundItemBase*>&) { locked = locked || data.checkRoundItem(key); });
  // The upper bound is exclusive, giving a chance of 1 in 8. The short circuit matters: a draw
  // with nothing locked would shift the seeded stream and change the later choices.
  return locked && random_.range(0, 8) == 0;
}

// ---------------------------------------------------------------- the item bar

namespace {
// Cells without an item are left out, so callers dereference consumeItem_ untested. Without a bar
// the list is empty and the callers find nothing to check or use.
std::vector<BoardConsumeItem*> barCells(CoreGameManager* gm) {
  std::vector<BoardConsumeItem*> out;
  if (ItemsController* bar = gm->itemsController.get())
    for (auto* c : bar->object().getComponentsInChildren<BoardConsumeItem>(true))
      if (c->consumeItem_) out.push_back(c);
  return out;
}

// Reads the count held in the player data and sends no request. Without that data it gives 0,
// which the bar must then match.
int ownedOnServer(int id) {
  GameManager* app = GameManager::current();
  return app && app->playerData ? app->playerData->ownedCount(id) : 0;
}

// Maps the object's own origin to the screen through the canvas; without a canvas, the world x and
// y serve as screen coordinates.
engine::Vector2 screenOfObject(const engine::Transform& t) {
  NSUICanvas* ui = BoardServices::ui();
  const engine::Vector3 world = t.transformPoint({0.f, 0.f, 0.f});
  return ui ? ui->getScreenPosFromWorldPos(world) : engine::Vector2{world.x, world.y};
}

// A gate query or a request is out and its outcome has not come.
bool awaitingReply() {
  const NSPomeloManager::State state = NSPomeloManager::current()->state();
  return state == NSPomeloManager::State::Querying || state == NSPomeloManager::State::Sending;
}

// Gathers the signs of an unfinished use: network traffic, a flag on a bar cell or on a cap, and
// the mask. The mask is looked for under the scene roots. The books are compared after all of them
// have cleared.
bool busy(CoreGameManager* gm) {
  if (NSPomeloManager::current()->busy()) return true;
  bool doing = false;
  for (auto* c : barCells(gm)) doing = doing || c->useItemDoing;
  gm->saveData->capDic.forEach(
      [&doing](const std::string&, const engine::Handle<Cap>& h) { doing = doing || (h.get() && h->useItemDoing); });
  for (engine::SceneObject* root : engine::Engine::current().roots())
    if (root->getComponentInChildren<BoardMaskUseItem>(true)) doing = true;
  return doing;
}
}  // namespace

bool BoardBot::checkItemCounts() {
  for (BoardConsumeItem* c : barCells(CoreGameManager::current())) {
    const ConsumeItem& item = *c->consumeItem_;
    const std::string name = "item " + std::to_string(item.id());
    if (item.count < 0) return fail(name + ": the owned count is below 0");
    if (item.currentNumber < 0 || item.currentNumber > item.useNumber)
      return fail(name + ": " + std::to_string(item.currentNumber) + " uses left of " + std::to_string(item.useNumber));
    // Holds only while no use is in flight, so useAnItem calls this after its wait.
    if (item.count != ownedOnServer(item.id()))
      return fail(name + ": the bar counts " + std::to_string(item.count) + ", the server " +
                  std::to_string(ownedOnServer(item.id())));
  }
  return true;
}

// Returns false for a failed check only; having nothing to use is true with `used` left false. The
// path splits by type: the steps item ends after its click, colour items choose a row first, and
// the rest go straight to a cap.
bool BoardBot::useAnItem(bool& used, int maxSteps) {
  used = false;
  CoreGameManager* gm = CoreGameManager::current();
  if (!settled() || !gm->touchEnable) return true;
  std::vector<BoardConsumeItem*> usable;
  for (BoardConsumeItem* c : barCells(gm)) {
    const ConsumeItem& item = *c->consumeItem_;
    const int t = static_cast<int>(item.itemType);
    // The steps item is considered below 30 steps, so at 30 it is passed over.
    const bool kind = (t == 1 && gm->saveData->currentSteps < 30) || t == 5 || (t >= 300 && t <= 306);
    if (!c->isLock && item.count > 0 && item.currentNumber > 0 && kind) usable.push_back(c);
  }
  if (usable.empty()) return true;
  BoardConsumeItem* cell = usable[static_cast<size_t>(random_.range(0, static_cast<int>(usable.size())))];
  // The shared pointer keeps the item for the comparisons after the clicks, whatever the cell
  // holds by then.
  std::shared_ptr<ConsumeItem> item = cell->consumeItem_;
  const int count = item->count, uses = item->currentNumber, steps = gm->saveData->currentSteps;
  const int type = static_cast<int>(item->itemType);
  auto run = [this](int frames) {
    for (int i = 0; i < frames; ++i) {
      engine_.step(step_);
      stats_.seconds += step_;
    }
  };
  // A person waits for the reply in wall time. A frame taken while the reply is awaited runs no
  // game time, so the game's own busy time-out (counted in game time) cannot fire however slowly
  // the server answers; a minute of wall time bounds a server that never does.
  auto waitServer = [&]() -> bool {
    const auto hang = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The frame counter grows only on frames that run game time, so waiting for a reply does not
    // use up maxSteps; the clock bounds those waits.
    for (int i = 0; i < maxSteps && busy(gm) && std::chrono::steady_clock::now() < hang;) {
      if (awaitingReply()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine_.step(0.f);
        continue;
      }
      run(1);
      ++i;
    }
    // The loop can also end at a bound, so busy is asked again to tell success from giving up.
    return !busy(gm) || fail("the item request did not end");
  };
  used = true;
  engine::EventSystem::shared().click(screenOfObject(cell->transform()));
  run(1);
  if (type == 1) {
    if (!waitServer()) return false;
    if (item->count != count - 1 || item->currentNumber != uses - 1)
      return fail("the steps item's count or uses did not fall by one");
    // With 12 steps before and an effect value of 5, exactly 17 must stand now.
    if (gm->saveData->currentSteps != steps + item->effectValue) return fail("the steps item added no steps");
    stepsFromItems_ += item->effectValue;
    return checkItemCounts();
  }
  // Types 5 and 304 to 306 need a colour; 300 to 303 skip the board.
  if (type == 5 || type >= 304) {
    run(15);  // the colour board slides in
    BoardColorSelect* board = gm->boardColorSelect_.get();
    if (!board) return fail("the colour item opened no colour board");
    auto rows = board->object().getComponentsInChildren<BoardColorSelectItem>(true);
    if (rows.empty()) return fail("the colour board offers no row");
    BoardColorSelectItem* row = rows[static_cast<size_t>(random_.range(0, static_cast<int>(rows.size())))];
    engine::EventSystem::shared().click(screenOfObject(row->transform()));
    run(1);
    if (gm->currentConsumeItemColor != row->consumeItemColor_) return fail("the colour row's tap chose nothing");
  }
  if (!gm->useItem || gm->currentConsumeItem != item) return fail("the item is not armed after its taps");
  std::vector<Cap*> lifted;
  gm->saveData->capDic.forEach([&](const std::string&, const engine::Handle<Cap>& h) {
    Cap* c = h.get();
    // Lifted caps are recognised by their parent, the use-item controller. Rows below 4 are left
    // out even when no colour board is open.
    if (c && c->transform().parent() == &gm->useItemController->transform() && c->pos.y >= 4) lifted.push_back(c);
  });
  // With no cap to tap, the close button ends the use and `used` stays true.
  if (lifted.empty()) {
    gm->useItemController->closeButton_->press();
    run(1);
    return checkItemCounts();
  }
  Cap* target = lifted[static_cast<size_t>(random_.range(0, static_cast<int>(lifted.size())))];
  // The cell is copied before the tap, because the use can put another piece there and the target
  // must not be read afterwards.
  const CapPosition at = target->pos;
  // For types 300 to 306 the item's number is also the cap type expected in the cell, so item 302
  // must leave a cap of type 302.
  int want = type;
  if (type == 5) want = gm->currentConsumeItemColor->effectValue;
  engine::EventSystem::shared().click(screenOf(at));
  run(1);
  if (!waitServer()) return false;
  if (item->count != count - 1 || item->currentNumber != uses - 1)
    return fail("item " + std::to_string(item->id()) + ": its count or uses did not fall by one");
  Cap* placed = gm->capAt(at);
  // The plain cap may leave at once in the line it completes.
  if (type != 5 && (!placed || static_cast<int>(placed->type) != want))
    return fail("the cell " + at.ToPosKey() + " does not hold the item's piece");
  if (gm->useItem || gm->currentConsumeItem) return fail("the item is still armed after its use");
  // A won round also ends the wait, since touch is off from the win on and the first condition
  // might not come.
  for (int i = 0; i < maxSteps && !(gm->touchEnable && gm->saveData->comboTimes == 0) && !gm->roundWon; ++i) run(1);
  return checkItemCounts();
}
