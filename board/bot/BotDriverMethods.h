/*
 * Finds swaps by trying them on the live board, plays one as a pointer drag and runs frames until
 * the board rests again. swaps exchanges two pieces' colours for a moment and searches for a line;
 * screenOf turns the chosen cells into pointer positions for drag. startDrag needs a settled board
 * and takes touch going off as the sign that the move began, after which settleMove steps the
 * engine and leaves the final checks to its caller. A failure returns false through fail, which
 * keeps only the latest reason.
 */
#pragma once
// The bodies of BotDriver, read by a bot's own source with its game's manager
// and piece class complete; that source instantiates the driver for its game.
#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "board/BoardServices.h"
#include "board/bot/BotDriver.h"
#include "board/core/BoardGeometry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/NSUICanvas.h"

namespace botdriver {
// Whether exchanging the colours of two pieces in place makes a line through
// either; the colours and the line tags the search leaves are put back.
template <class Manager, class Piece>
bool coloursTradeMakesLine(Manager* gm, Piece* a, Piece* b) {
  const auto& dic = gm->saveData->capDic;
  // Read before the search, which may write new tags on both pieces.
  const int ta = a->tagIndex, tb = b->tagIndex;
  std::swap(a->surfaceColor, b->surfaceColor);
  // The line may form at either end, so both pieces are tried. This must run between the two
  // colour swaps, and nothing may return before the second one.
  const bool line = !gm->findhSameCapsByTargetCap(a, dic).empty() || !gm->findhSameCapsByTargetCap(b, dic).empty();
  std::swap(a->surfaceColor, b->surfaceColor);
  a->tagIndex = ta;
  b->tagIndex = tb;
  return line;
}
}  // namespace botdriver

template <class Manager, class Piece>
bool BotGameDefaults::tradeMakesLine(Manager* gm, Piece* a, Piece* b) {
  return botdriver::coloursTradeMakesLine(gm, a, b);
}

template <class Game, class StatsT>
bool BotDriver<Game, StatsT>::fail(const std::string& why) {
  error_ = why;
  return false;
}

template <class Game, class StatsT>
std::vector<BotSwap> BotDriver<Game, StatsT>::swaps(bool makingLine) const {
  auto* gm = Game::manager();
  std::vector<Swap> out;
  // A pair is stored as (ka, kb) and looked up as (kb, ka): once P has been tried with Q, Q no
  // longer tries P. It is stored before the line test, so pairs that make no line are not tried
  // again either.
  std::set<std::pair<std::string, std::string>> seen;
  for (const auto& e : gm->saveData->capDic.entries()) {
    auto* a = e.value.get();
    if (!Game::movable(a) || Game::locked(gm, e.key)) continue;
    for (CapDirection d : boardcore::kDirectionOrder) {
      auto* b = gm->capByCap(a, d);
      // At the board's edge there may be no neighbour, so movable must accept null and answer
      // false before b is used.
      if (!Game::movable(b)) continue;
      const std::string ka = a->pos.ToPosKey(), kb = b->pos.ToPosKey();
      if (Game::locked(gm, kb) || seen.count({kb, ka})) continue;
      seen.insert({ka, kb});
      // One test serves both lists: true keeps the swaps that make a line, false those that make
      // none.
      if (Game::tradeMakesLine(gm, a, b) == makingLine) out.push_back({a->pos, b->pos, d});
    }
  }
  return out;
}

template <class Game, class StatsT>
engine::Vector2 BotDriver<Game, StatsT>::screenOf(CapPosition cell) const {
  auto* gm = Game::manager();
  engine::SceneObject* layer = gm->capsLayer();
  NSUICanvas* ui = BoardServices::ui();
  const engine::Vector3 local = gm->glPositionByCapPosition(cell);
  // Without a layer the local position is taken as the world position, and without a canvas the
  // world x and y stand in for the screen.
  const engine::Vector3 world = layer ? layer->transform().transformPoint(local) : local;
  return ui ? ui->getScreenPosFromWorldPos(world) : engine::Vector2{world.x, world.y};
}

template <class Game, class StatsT>
void BotDriver<Game, StatsT>::drag(const Swap& s) const {
  const engine::Vector2 from = screenOf(s.from);
  // With the centres at x = 100 and x = 160 the drag ends at 148, short of the neighbour's centre.
  const engine::Vector2 to = screenOf(s.to);
  // Most of the way to the neighbour's centre: the direction is what counts.
  engine::EventSystem::shared().drag(from, from + (to - from) * 0.8f, 2);
}

template <class Game, class StatsT>
bool BotDriver<Game, StatsT>::settled() const {
  auto* gm = Game::manager();
  return gm->touchEnable && gm->saveData->comboTimes == 0;
}

template <class Game, class StatsT>
bool BotDriver<Game, StatsT>::checkSettled() {
  auto* gm = Game::manager();
  const std::string piece = Game::kPiece;
  if (!gm->touchEnable) return fail("touch is off on a settled board");
  if (gm->saveData->comboTimes != 0) return fail("the combo count is not 0 on a settled board");
  const auto& dic = gm->saveData->capDic;
  // Together with the tests below, 60 different pieces that each match their own key and lie on
  // the board leave no room for two in one cell. The null test has to come first, as the others
  // read the piece.
  if (dic.size() != 60) return fail("the board holds " + std::to_string(dic.size()) + " " + piece + "s");
  std::set<const typename Game::Piece*> pieces;
  for (const auto& e : dic.entries()) {
    auto* c = e.value.get();
    if (!c) return fail("the key " + e.key + " holds a destroyed " + piece);
    if (c->pos.ToPosKey() != e.key) return fail("the " + piece + " under " + e.key + " stands at " + c->pos.ToPosKey());
    if (!c->pos.isOnBoard()) return fail("the key " + e.key + " lies outside the board");
    if (!pieces.insert(c).second) return fail("a " + piece + " is held under two keys, one is " + e.key);
    if (Game::kShownWhenSettled && !c->object().activeInHierarchy())
      return fail("the " + piece + " under " + e.key + " is hidden");
    if (!gm->findhSameCapsByTargetCap(c, dic).empty())
      return fail("a line stands through " + e.key + " on a settled board");
  }
  return true;
}

template <class Game, class StatsT>
bool BotDriver<Game, StatsT>::startDrag(const Swap& s) {
  if (!settled()) return fail("a move was asked for on a board that has not settled");
  drag(s);
  if (!Game::manager()->touchEnable) return true;
  std::string under;
  // Names only the first hit whose object still lives, with up to two of its parents, to show what
  // caught the pointer instead.
  for (auto& r : engine::EventSystem::shared().raycastAll(screenOf(s.from)))
    if (engine::SceneObject* o = r.object.get()) {
      under = o->name();
      if (auto* p = o->transform().parent()) under += " in " + p->object().name();
      if (auto* p = o->transform().parent(); p && p->parent()) under += " in " + p->parent()->object().name();
      break;
    }
  return fail("the drag from " + s.from.ToPosKey() + " to " + s.to.ToPosKey() + " started nothing (under it: " + under +
              ")");
}

template <class Game, class StatsT>
template <class OnSettled>
bool BotDriver<Game, StatsT>::settleMove(int maxSteps, OnSettled onSettled) {
  auto* gm = Game::manager();
  // The drag may already have removed the first batch, so a combo count above 0 at this point is
  // counted as one.
  int lastCombo = gm->saveData->comboTimes;
  if (lastCombo > 0) ++stats_.batches;
  for (int i = 0; i < maxSteps; ++i) {
    engine_.step(step_);
    stats_.seconds += step_;
    const int combo = gm->saveData->comboTimes;
    if (gm->touchEnable && combo != 0) return fail("touch came back while the cascade ran");
    // A batch shows as a rise of the count: readings of 0, 1, 1, 2, 0 make two batches.
    if (combo > lastCombo) ++stats_.batches;
    stats_.maxCombo = std::max(stats_.maxCombo, combo);
    lastCombo = combo;
    // Touch stays off after a win, so this must be tested apart from it. The move is counted here
    // and onSettled is not called; in the usual case counting it is left to onSettled.
    if (Game::roundWon(gm) && combo == 0) {
      ++stats_.moves;
      return true;
    }
    if (gm->touchEnable) return onSettled();
  }
  return fail("the board did not settle within " + std::to_string(maxSteps) + " steps");
}
