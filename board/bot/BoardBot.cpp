#include "board/bot/BoardBot.h"

#include <algorithm>
#include <set>

#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/NSUICanvas.h"

namespace {
bool movable(const Cap* c) { return c && (isColorCapType(c->type) || c->isSpecialGrey()); }

constexpr CapDirection kDirections[] = {CapDirection::SE, CapDirection::S, CapDirection::SW,
                                        CapDirection::NW, CapDirection::N, CapDirection::NE};
}  // namespace

BoardBot::BoardBot(engine::Engine& engine, uint64_t seed) : engine_(engine), random_(seed) {}

bool BoardBot::fail(const std::string& why) {
  error_ = why;
  return false;
}

std::vector<BoardBot::Swap> BoardBot::swaps(bool makingLine) const {
  CoreGameManager* gm = CoreGameManager::current();
  CapDictionary& dic = gm->saveData->capDic;
  std::vector<Swap> out;
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& e : dic.entries()) {
    Cap* a = e.value.get();
    if (!movable(a) || gm->saveData->checkRoundItem(e.key)) continue;
    for (CapDirection d : kDirections) {
      Cap* b = gm->capByCap(a, d);
      if (!movable(b)) continue;
      const std::string ka = a->pos.ToPosKey(), kb = b->pos.ToPosKey();
      if (gm->saveData->checkRoundItem(kb) || seen.count({kb, ka})) continue;
      seen.insert({ka, kb});
      // Trade the two in place (values only, so the walk order stays), search, trade back.
      engine::Handle<Cap>* ha = dic.find(ka);
      engine::Handle<Cap>* hb = dic.find(kb);
      std::swap(*ha, *hb);
      std::swap(a->pos, b->pos);
      const int ta = a->tagIndex, tb = b->tagIndex;
      std::vector<Cap*> found = gm->findhSameCapsByTargetCap(a, dic);
      if (found.empty()) found = gm->findhSameCapsByTargetCap(b, dic);
      std::swap(a->pos, b->pos);
      std::swap(*ha, *hb);
      a->tagIndex = ta;
      b->tagIndex = tb;
      if (found.empty() != makingLine) out.push_back({a->pos, b->pos, d});
    }
  }
  return out;
}

std::vector<BoardBot::Swap> BoardBot::legalSwaps() const { return swaps(true); }
std::vector<BoardBot::Swap> BoardBot::refusedSwaps() const { return swaps(false); }

engine::Vector2 BoardBot::screenOf(CapPosition cell) const {
  CoreGameManager* gm = CoreGameManager::current();
  engine::SceneObject* layer = gm->capsLayer();
  NSUICanvas* ui = BoardServices::ui();
  const engine::Vector3 local = gm->glPositionByCapPosition(cell);
  const engine::Vector3 world = layer ? layer->transform().transformPoint(local) : local;
  return ui ? ui->getScreenPosFromWorldPos(world) : engine::Vector2{world.x, world.y};
}

void BoardBot::drag(const Swap& s) const {
  const engine::Vector2 from = screenOf(s.from);
  const engine::Vector2 to = screenOf(s.to);
  // Most of the way to the neighbour's centre: the direction is what counts.
  engine::EventSystem::shared().drag(from, from + (to - from) * 0.8f, 2);
}

bool BoardBot::settled() const {
  CoreGameManager* gm = CoreGameManager::current();
  return gm->touchEnable && gm->saveData->comboTimes == 0;
}

bool BoardBot::checkSettled() {
  CoreGameManager* gm = CoreGameManager::current();
  if (!gm->touchEnable) return fail("touch is off on a settled board");
  if (gm->saveData->comboTimes != 0) return fail("the combo count is not 0 on a settled board");
  const CapDictionary& dic = gm->saveData->capDic;
  if (dic.size() != 60) return fail("the board holds " + std::to_string(dic.size()) + " pieces");
  std::set<const Cap*> pieces;
  for (const auto& e : dic.entries()) {
    Cap* c = e.value.get();
    if (!c) return fail("the key " + e.key + " holds a destroyed piece");
    if (c->pos.ToPosKey() != e.key) return fail("the piece under " + e.key + " stands at " + c->pos.ToPosKey());
    if (!c->pos.isOnBoard()) return fail("the key " + e.key + " lies outside the board");
    if (!pieces.insert(c).second) return fail("a piece is held under two keys, one is " + e.key);
    if (!c->object().activeInHierarchy()) return fail("the piece under " + e.key + " is hidden");
    if (!gm->findhSameCapsByTargetCap(c, gm->saveData->capDic).empty())
      return fail("a line stands through " + e.key + " on a settled board");
  }
  return true;
}

bool BoardBot::play(const Swap& s, int maxSteps) {
  CoreGameManager* gm = CoreGameManager::current();
  if (!settled()) return fail("a move was asked for on a board that has not settled");
  const int movesBefore = gm->saveData->currentMoveCount;
  drag(s);
  const bool started = !gm->touchEnable;
  if (!started) {
    std::string under;
    for (auto& r : engine::EventSystem::shared().raycastAll(screenOf(s.from)))
      if (engine::SceneObject* o = r.object.get()) {
        under = o->name();
        if (auto* p = o->transform().parent()) under += " in " + p->object().name();
        if (auto* p = o->transform().parent(); p && p->parent()) under += " in " + p->parent()->object().name();
        break;
      }
    return fail("the drag from " + s.from.ToPosKey() + " to " + s.to.ToPosKey() +
                " started nothing (under it: " + under + ")");
  }
  int lastCombo = gm->saveData->comboTimes;
  bool counted = lastCombo > 0;
  if (counted) ++stats_.batches;
  for (int i = 0; i < maxSteps; ++i) {
    engine_.step(step_);
    stats_.seconds += step_;
    const int combo = gm->saveData->comboTimes;
    if (gm->touchEnable && combo != 0) return fail("touch came back while the cascade ran");
    if (combo > lastCombo) ++stats_.batches;
    stats_.maxCombo = std::max(stats_.maxCombo, combo);
    lastCombo = combo;
    if (gm->touchEnable) {
      const bool moved = gm->saveData->currentMoveCount != movesBefore;
      if (moved)
        ++stats_.moves;
      else
        ++stats_.swapBacks;
      return checkSettled();
    }
  }
  return fail("the board did not settle within " + std::to_string(maxSteps) + " steps");
}

bool BoardBot::playOne(int maxSteps) {
  std::vector<Swap> options = legalSwaps();
  if (options.empty()) return fail("no swap makes a line");
  const Swap s = options[static_cast<size_t>(random_.range(0, static_cast<int>(options.size())))];
  return play(s, maxSteps);
}
