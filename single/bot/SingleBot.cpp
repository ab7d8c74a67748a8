#include "single/bot/SingleBot.h"

#include <set>
#include <utility>

#include "board/BoardServices.h"
#include "board/core/BoardGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/NSUICanvas.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleSnapshot.h"

namespace {
bool plain(const SingleCap* c) { return c && static_cast<int>(c->type) < 200; }
}  // namespace

SingleBot::SingleBot(engine::Engine& engine, uint64_t seed) : engine_(engine), random_(seed) {}

bool SingleBot::fail(const std::string& why) {
  error_ = why;
  return false;
}

std::vector<SingleBot::Swap> SingleBot::swaps(bool makingLine) const {
  SingleGameManager* gm = SingleGameManager::current();
  SingleCapDictionary& dic = gm->saveData->capDic;
  std::vector<Swap> out;
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& e : dic.entries()) {
    SingleCap* a = e.value.get();
    if (!plain(a)) continue;
    for (CapDirection d : boardcore::kDirectionOrder) {
      SingleCap* b = gm->capByCap(a, d);
      if (!plain(b)) continue;
      const std::string ka = a->pos.ToPosKey(), kb = b->pos.ToPosKey();
      if (seen.count({kb, ka})) continue;
      seen.insert({ka, kb});
      // Trade the two colours in place, search, trade back (tags restored).
      const int ta = a->tagIndex, tb = b->tagIndex;
      std::swap(a->surfaceColor, b->surfaceColor);
      const bool line = !gm->findhSameCapsByTargetCap(a, dic).empty() || !gm->findhSameCapsByTargetCap(b, dic).empty();
      std::swap(a->surfaceColor, b->surfaceColor);
      a->tagIndex = ta;
      b->tagIndex = tb;
      if (line == makingLine) out.push_back({a->pos, b->pos, d});
    }
  }
  return out;
}

std::vector<SingleBot::Swap> SingleBot::legalSwaps() const { return swaps(true); }
std::vector<SingleBot::Swap> SingleBot::refusedSwaps() const { return swaps(false); }

engine::Vector2 SingleBot::screenOf(CapPosition cell) const {
  SingleGameManager* gm = SingleGameManager::current();
  engine::SceneObject* layer = gm->capsLayer();
  NSUICanvas* ui = BoardServices::ui();
  const engine::Vector3 local = gm->glPositionByCapPosition(cell);
  const engine::Vector3 world = layer ? layer->transform().transformPoint(local) : local;
  return ui ? ui->getScreenPosFromWorldPos(world) : engine::Vector2{world.x, world.y};
}

void SingleBot::drag(const Swap& s) const {
  const engine::Vector2 from = screenOf(s.from);
  const engine::Vector2 to = screenOf(s.to);
  // Most of the way to the neighbour's centre: the direction is what counts.
  engine::EventSystem::shared().drag(from, from + (to - from) * 0.8f, 2);
}

bool SingleBot::settled() const {
  SingleGameManager* gm = SingleGameManager::current();
  return gm->touchEnable && gm->saveData->comboTimes == 0;
}

bool SingleBot::checkSettled() {
  SingleGameManager* gm = SingleGameManager::current();
  if (!gm->touchEnable) return fail("touch is off on a settled board");
  if (gm->saveData->comboTimes != 0) return fail("the combo count is not 0 on a settled board");
  const SingleCapDictionary& dic = gm->saveData->capDic;
  if (dic.size() != 60) return fail("the board holds " + std::to_string(dic.size()) + " caps");
  std::set<const SingleCap*> caps;
  for (const auto& e : dic.entries()) {
    SingleCap* c = e.value.get();
    if (!c) return fail("the key " + e.key + " holds a destroyed cap");
    if (c->pos.ToPosKey() != e.key) return fail("the cap under " + e.key + " stands at " + c->pos.ToPosKey());
    if (!c->pos.isOnBoard()) return fail("the key " + e.key + " lies outside the grid");
    if (!caps.insert(c).second) return fail("a cap is held under two keys, one is " + e.key);
    if (!gm->findhSameCapsByTargetCap(c, gm->saveData->capDic).empty())
      return fail("a line stands through " + e.key + " on a settled board");
  }
  // The snapshot round trip: what is written reads back as the same board, in the same order.
  std::string error;
  const auto snap = SingleSnapshot::read(SingleSnapshot::write(*gm->saveData).dump(), error);
  if (!snap) return fail("the board's snapshot does not read back: " + error);
  const auto entries = dic.entries();
  if (snap->capDic.size() != entries.size()) return fail("the snapshot holds another number of caps");
  for (size_t i = 0; i < entries.size(); ++i) {
    const SingleCap* c = entries[i].value.get();
    const auto& p = snap->capDic[i];
    if (p.type != static_cast<int>(c->type) || p.surfaceColor != static_cast<int>(c->surfaceColor) ||
        p.bonusType != static_cast<int>(c->bonusType) || !(p.pos == c->pos))
      return fail("the snapshot reads the cap under " + entries[i].key + " back otherwise");
  }
  return true;
}

bool SingleBot::play(const Swap& s, int maxSteps) {
  SingleGameManager* gm = SingleGameManager::current();
  if (!settled()) return fail("a move was asked for on a board that has not settled");
  drag(s);
  if (gm->touchEnable)
    return fail("the drag from " + s.from.ToPosKey() + " to " + s.to.ToPosKey() + " started nothing");
  return settleAfterMove(maxSteps);
}

bool SingleBot::tap(CapPosition cell, int maxSteps) {
  SingleGameManager* gm = SingleGameManager::current();
  if (!settled()) return fail("a tap was asked for on a board that has not settled");
  engine::EventSystem::shared().click(screenOf(cell));
  if (gm->touchEnable) return fail("the tap on " + cell.ToPosKey() + " started nothing");
  ++stats_.specials;
  return settleAfterMove(maxSteps);
}

bool SingleBot::settleAfterMove(int maxSteps) {
  SingleGameManager* gm = SingleGameManager::current();
  int lastCombo = gm->saveData->comboTimes;
  if (lastCombo > 0) ++stats_.batches;
  for (int i = 0; i < maxSteps; ++i) {
    engine_.step(step_);
    stats_.seconds += step_;
    const int combo = gm->saveData->comboTimes;
    if (combo > lastCombo) ++stats_.batches;
    stats_.maxCombo = std::max(stats_.maxCombo, combo);
    lastCombo = combo;
    if (gm->touchEnable) {
      if (combo != 0) return fail("touch came back while the cascade ran");
      ++stats_.moves;
      return checkSettled();
    }
  }
  return fail("the board did not settle within " + std::to_string(maxSteps) + " steps");
}

std::vector<CapPosition> SingleBot::specials() const {
  std::vector<CapPosition> out;
  for (const auto& e : SingleGameManager::current()->saveData->capDic.entries())
    if (const SingleCap* c = e.value.get(); c && static_cast<int>(c->type) >= 300) out.push_back(c->pos);
  return out;
}

bool SingleBot::hintSwap(Swap& out) const {
  SingleGameManager* gm = SingleGameManager::current();
  if (gm->needCountMovesLeft || gm->lastHintCaps.size() != 2) return false;
  SingleCap* a = gm->lastHintCaps[0].get();
  SingleCap* b = gm->lastHintCaps[1].get();
  if (!plain(a) || !plain(b) || gm->capAt(a->pos) != a || gm->capAt(b->pos) != b) return false;
  const CapDirection d = gm->twoCapsDirection(a, b);
  if (d == CapDirection::UNKOWN) return false;
  out = {a->pos, b->pos, d};
  return true;
}

bool SingleBot::playOne(int maxSteps) {
  const std::vector<CapPosition> fired = specials();
  if (!fired.empty() && random_.range(0, 2) == 0)
    return tap(fired[static_cast<size_t>(random_.range(0, static_cast<int>(fired.size())))], maxSteps);
  Swap hinted;
  if (hintSwap(hinted) && random_.range(0, 4) == 0) {
    ++stats_.hints;
    return play(hinted, maxSteps);
  }
  const std::vector<Swap> options = legalSwaps();
  if (options.empty()) return fired.empty() ? fail("no swap makes a line") : tap(fired.front(), maxSteps);
  return play(options[static_cast<size_t>(random_.range(0, static_cast<int>(options.size())))], maxSteps);
}
