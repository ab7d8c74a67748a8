#include "board/bot/BoardBot.h"

#include <algorithm>
#include <map>
#include <set>

#include "board/BoardServices.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/save/RoundSaveRecord.h"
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

int BoardBot::linePieces(const Swap& s) const {
  CoreGameManager* gm = CoreGameManager::current();
  CapDictionary& dic = gm->saveData->capDic;
  Cap* a = gm->capAt(s.from);
  Cap* b = gm->capAt(s.to);
  engine::Handle<Cap>* ha = dic.find(s.from.ToPosKey());
  engine::Handle<Cap>* hb = dic.find(s.to.ToPosKey());
  if (!a || !b || !ha || !hb) return 0;
  std::swap(*ha, *hb);
  std::swap(a->pos, b->pos);
  const int ta = a->tagIndex, tb = b->tagIndex;
  std::set<const Cap*> pieces;
  for (Cap* c : gm->findhSameCapsByTargetCap(a, dic)) pieces.insert(c);
  for (Cap* c : gm->findhSameCapsByTargetCap(b, dic)) pieces.insert(c);
  std::swap(a->pos, b->pos);
  std::swap(*ha, *hb);
  a->tagIndex = ta;
  b->tagIndex = tb;
  return static_cast<int>(pieces.size());
}

bool BoardBot::hintSwap(const std::vector<Swap>& options, Swap& out) const {
  CoreGameManager* gm = CoreGameManager::current();
  if (gm->lastHintCaps.size() != 2) return false;
  const Cap* a = gm->lastHintCaps[0].get();
  const Cap* b = gm->lastHintCaps[1].get();
  if (!a || !b) return false;
  for (const Swap& o : options)
    if ((o.from == a->pos && o.to == b->pos) || (o.from == b->pos && o.to == a->pos)) {
      out = o;
      return true;
    }
  return false;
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
    // A move that wins the round settles with touch off for good.
    if (gm->roundWon && combo == 0) {
      ++stats_.moves;
      return true;
    }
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

// ---------------------------------------------------------------- the round's checks

bool BoardBot::waitForCount(int maxSteps) {
  CoreGameManager* gm = CoreGameManager::current();
  for (int i = 0; i < maxSteps; ++i) {
    if (!gm->needCountMovesLeft && !gm->isAsyncOperating) return true;
    engine_.step(step_);
    stats_.seconds += step_;
  }
  return fail("the moves count did not run within " + std::to_string(maxSteps) + " steps");
}

bool BoardBot::playHint(int maxSteps) {
  CoreGameManager* gm = CoreGameManager::current();
  if (gm->lastHintCaps.size() == 2) {
    Cap* a = gm->lastHintCaps[0].get();
    Cap* b = gm->lastHintCaps[1].get();
    const CapDirection d = gm->twoCapsDirection(a, b);
    if (a && b && d != CapDirection::UNKOWN) return play({a->pos, b->pos, d}, maxSteps);
  }
  return playOne(maxSteps);
}

bool BoardBot::swapMakesLine(Cap* a, Cap* b) const {
  CoreGameManager* gm = CoreGameManager::current();
  const CapDictionary& dic = gm->saveData->capDic;
  const int ta = a->tagIndex, tb = b->tagIndex;
  std::swap(a->surfaceColor, b->surfaceColor);
  const bool line = !gm->findhSameCapsByTargetCap(a, dic).empty() || !gm->findhSameCapsByTargetCap(b, dic).empty();
  std::swap(a->surfaceColor, b->surfaceColor);
  a->tagIndex = ta;
  b->tagIndex = tb;
  return line;
}

bool BoardBot::anyMoveLeft() const {
  CoreGameManager* gm = CoreGameManager::current();
  for (const auto& e : gm->saveData->capDic.entries()) {
    Cap* a = e.value.get();
    if (!a) continue;
    if (isSpecialCapType(a->type)) return true;
    if (!isColorCapType(a->type)) continue;
    for (CapDirection d : kDirections) {
      Cap* b = gm->capByCap(a, d);
      if (b && isColorCapType(b->type) && swapMakesLine(a, b)) return true;
    }
  }
  return false;
}

bool BoardBot::checkHint() {
  CoreGameManager* gm = CoreGameManager::current();
  const auto& hint = gm->lastHintCaps;
  if (hint.empty()) return true;
  for (const auto& h : hint)
    if (!h.get()) return fail("a hint piece is gone right after the count");
  if (hint.size() == 1) {
    if (!isSpecialCapType(hint[0]->type)) return fail("a one-piece hint is not a special cap");
    return true;
  }
  if (hint.size() != 2) return fail("the hint holds " + std::to_string(hint.size()) + " pieces");
  Cap* a = hint[0].get();
  Cap* b = hint[1].get();
  if (gm->twoCapsDirection(a, b) == CapDirection::UNKOWN) return fail("the hint's two pieces are not neighbours");
  if (gm->saveData->checkRoundItem(a->pos.ToPosKey()) || gm->saveData->checkRoundItem(b->pos.ToPosKey()))
    return fail("the hint is a locked move");
  if (!swapMakesLine(a, b))
    return fail("the hint " + a->pos.ToPosKey() + " with " + b->pos.ToPosKey() + " makes no line");
  return true;
}

bool BoardBot::checkTargets() {
  CoreGameManager* gm = CoreGameManager::current();
  std::vector<std::pair<int, int>> now;
  for (const auto& e : gm->saveData->currentTargetDic.entries()) {
    if (e.value < 0) return fail("the target count of " + std::to_string(e.key) + " is below 0");
    now.emplace_back(e.key, e.value);
  }
  if (!lastTargets_.empty()) {
    if (now.size() != lastTargets_.size()) return fail("the target kinds changed");
    for (size_t i = 0; i < now.size(); ++i)
      if (now[i].first != lastTargets_[i].first || now[i].second > lastTargets_[i].second)
        return fail("the target count of " + std::to_string(now[i].first) + " rose");
  }
  lastTargets_ = std::move(now);
  return true;
}

bool BoardBot::checkBlockerCounts() {
  CoreGameManager* gm = CoreGameManager::current();
  std::map<int, int> board;
  for (const auto& e : gm->saveData->capDic.entries()) {
    const int k = static_cast<int>(e.value->type);
    if (k == 201 || k == 202 || k == 204 || (k >= 205 && k <= 212)) board[k] += 1;
  }
  std::map<int, int> counted;
  for (const auto& e : gm->saveData->currentSpecifiedCapsDic.entries())
    if (e.value != 0) counted[static_cast<int>(e.key)] = e.value;
  if (board != counted) {
    std::string text;
    for (auto& [k, n] : board) text += " " + std::to_string(k) + ":" + std::to_string(n);
    text += " counted";
    for (auto& [k, n] : counted) text += " " + std::to_string(k) + ":" + std::to_string(n);
    return fail("the blocker counts are not the board's:" + text);
  }
  return true;
}

bool BoardBot::checkSaveRecord() {
  CoreGameManager* gm = CoreGameManager::current();
  gm->saveGame();
  std::string error;
  auto record = RoundSaveRecord::read(BoardServices::roundRecord(gm->saveData->round), error);
  if (!record) return fail("the saved record does not read: " + error);
  const auto entries = gm->saveData->capDic.entries();
  if (record->capDic.size() != entries.size()) return fail("the saved record holds another number of pieces");
  for (size_t i = 0; i < entries.size(); ++i) {
    const Cap* c = entries[i].value.get();
    const RoundSaveRecord::Piece& p = record->capDic[i];
    if (p.pos != c->pos || p.type != static_cast<int>(c->type) || p.surfaceColor != static_cast<int>(c->surfaceColor) ||
        p.bonusType != static_cast<int>(c->bonusType))
      return fail("the saved record differs from the board at " + entries[i].key);
  }
  if (record->currentSteps != gm->saveData->currentSteps || record->currentMoveCount != gm->saveData->currentMoveCount)
    return fail("the saved record's counters differ from the round's");
  return true;
}

bool BoardBot::checkRound() {
  if (!waitForCount()) return false;
  CoreGameManager* gm = CoreGameManager::current();
  const bool left = anyMoveLeft();
  if ((gm->possibleMoves == 0) == left)
    return fail("the count found " + std::to_string(gm->possibleMoves) + " moves, the brute force " +
                (left ? "some" : "none"));
  return checkHint() && checkTargets() && checkBlockerCounts() && checkSaveRecord();
}
