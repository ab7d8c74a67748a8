/*
 * Plays swaps on the online board for the shared bot driver and checks the round's bookkeeping
 * against the board itself. BoardBotGame tells the driver how this board behaves, and
 * onTradedBoard tries a swap without playing it. A move goes through play, which starts the drag
 * and lets the driver step until the board settles. checkRound first waits for the moves count,
 * because the hint and possibleMoves it compares come from that count.
 */
#include "board/bot/BoardBot.h"

#include <algorithm>
#include <map>
#include <set>

#include "board/BoardServices.h"
#include "board/bot/BotDriverMethods.h"
#include "board/Cap.h"
#include "board/CapMatchData.h"
#include "board/CoreGameManager.h"
#include "board/save/RoundSaveRecord.h"
#include "engine/core/Engine.h"

namespace {
// Trades two neighbours in the cell map (values only, so the walk order stays)
// and in their cells, answers `search()` on the traded board, and trades back
// with the line tags the search left put back.
template <class Search>
auto onTradedBoard(CoreGameManager* gm, Cap* a, Cap* b, Search search) {
  // Both pieces must stand in the dictionary under their own cells, since the two lookups are
  // dereferenced directly.
  CapDictionary& dic = gm->saveData->capDic;
  engine::Handle<Cap>* ha = dic.find(a->pos.ToPosKey());
  engine::Handle<Cap>* hb = dic.find(b->pos.ToPosKey());
  std::swap(*ha, *hb);
  // Cells are traded along with the map entries, so a piece's pos still names the key it is stored
  // under during the search.
  std::swap(a->pos, b->pos);
  const int ta = a->tagIndex, tb = b->tagIndex;
  // Held as a value, so it outlives the trade back. The search should return a result that does
  // not depend on the traded cells.
  const auto answer = search(dic);
  std::swap(a->pos, b->pos);
  std::swap(*ha, *hb);
  a->tagIndex = ta;
  b->tagIndex = tb;
  return answer;
}
}  // namespace

// The online board for the bot driver: colour caps and greys move, a board item
// locks its cell, a move may win the round, every piece stays shown, and a swap
// is tried by trading the two pieces' cells.
struct BoardBotGame {
  using Manager = CoreGameManager;
  using Piece = Cap;
  static constexpr bool kShownWhenSettled = true;
  static constexpr const char* kPiece = "piece";

  static bool roundWon(const Manager* gm) { return gm->roundWon; }
  static bool locked(Manager* gm, const std::string& key) { return gm->saveData->checkRoundItem(key); }
  static Manager* manager() { return CoreGameManager::current(); }
  static bool movable(const Cap* c) { return c && (isColorCapType(c->type) || c->isSpecialGrey()); }
  // Either piece may complete the line, so both are searched from their new cells.
  static bool tradeMakesLine(Manager* gm, Cap* a, Cap* b) {
    return onTradedBoard(gm, a, b, [gm, a, b](const CapDictionary& dic) {
      return !gm->findhSameCapsByTargetCap(a, dic).empty() || !gm->findhSameCapsByTargetCap(b, dic).empty();
    });
  }
};

// Emits the driver's members for this board here, from the definitions in BotDriverMethods.h.
template class BotDriver<BoardBotGame, BoardBotStats>;

BoardBot::BoardBot(engine::Engine& engine, uint64_t seed) : BotDriver(engine, seed) {}

// Counts the distinct pieces in the lines a swap would make; 0 means no line or an empty cell.
int BoardBot::linePieces(const Swap& s) const {
  CoreGameManager* gm = CoreGameManager::current();
  Cap* a = gm->capAt(s.from);
  Cap* b = gm->capAt(s.to);
  if (!a || !b || !gm->saveData->capDic.find(s.from.ToPosKey()) || !gm->saveData->capDic.find(s.to.ToPosKey()))
    return 0;
  return onTradedBoard(gm, a, b, [gm, a, b](const CapDictionary& dic) {
    // A set counts a piece once even when both searches return it.
    std::set<const Cap*> pieces;
    for (Cap* c : gm->findhSameCapsByTargetCap(a, dic)) pieces.insert(c);
    for (Cap* c : gm->findhSameCapsByTargetCap(b, dic)) pieces.insert(c);
    return static_cast<int>(pieces.size());
  });
}

// Finds the option that matches the two-piece hint, in either direction. `out` is written only
// when the result is true.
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

bool BoardBot::play(const Swap& s, int maxSteps) {
  CoreGameManager* gm = CoreGameManager::current();
  // Read before the drag starts, so the settled board can be compared with it.
  const int movesBefore = gm->saveData->currentMoveCount;
  if (!startDrag(s)) return false;
  return settleMove(maxSteps, [this, gm, movesBefore] {
    // A changed move count means the swap was accepted; an unchanged one is booked as a swap back.
    if (gm->saveData->currentMoveCount != movesBefore)
      ++stats_.moves;
    else
      ++stats_.swapBacks;
    return checkSettled();
  });
}

bool BoardBot::playOne(int maxSteps) {
  std::vector<Swap> options = legalSwaps();
  // Having no legal swap is reported as a failure, not as a quiet end.
  if (options.empty()) return fail("no swap makes a line");
  return play(drawn(options), maxSteps);
}

// ---------------------------------------------------------------- the round's checks

bool BoardBot::waitForCount(int maxSteps) {
  CoreGameManager* gm = CoreGameManager::current();
  for (int i = 0; i < maxSteps; ++i) {
    // Tested before stepping, so a count that is already done costs no time.
    if (!gm->needCountMovesLeft && !gm->isAsyncOperating) return true;
    engine_.step(step_);
    stats_.seconds += step_;
  }
  return fail("the moves count did not run within " + std::to_string(maxSteps) + " steps");
}

// Plays the two-piece hint when there is one, and otherwise any legal swap. A one-piece hint also
// takes the second path.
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
  return botdriver::coloursTradeMakesLine(CoreGameManager::current(), a, b);
}

// Searches the board by brute force, without using the hint or possibleMoves, so checkRound can
// hold the count against it.
bool BoardBot::anyMoveLeft() const {
  CoreGameManager* gm = CoreGameManager::current();
  for (const auto& e : gm->saveData->capDic.entries()) {
    Cap* a = e.value.get();
    if (!a) continue;
    // A special cap counts as a move by itself, whatever stands next to it.
    if (isSpecialCapType(a->type)) return true;
    // Greys are passed over here and as partners below, although the driver may move them.
    if (!isColorCapType(a->type)) continue;
    for (CapDirection d : boardcore::kDirectionOrder) {
      Cap* b = gm->capByCap(a, d);
      if (b && isColorCapType(b->type) && swapMakesLine(a, b)) return true;
    }
  }
  return false;
}

bool BoardBot::checkHint() {
  CoreGameManager* gm = CoreGameManager::current();
  const auto& hint = gm->lastHintCaps;
  // No hint is accepted here; whether moves exist at all is compared in checkRound.
  if (hint.empty()) return true;
  // Runs before the other tests because they dereference the pieces.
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
  // The hinted swap must make a line by the same test that anyMoveLeft uses.
  if (!swapMakesLine(a, b))
    return fail("the hint " + a->pos.ToPosKey() + " with " + b->pos.ToPosKey() + " makes no line");
  return true;
}

// Compares the goal counts with those of the previous check: they may fall or stay, but not rise
// or go below 0. Going from 5 to 3 passes, from 3 to 4 fails.
bool BoardBot::checkTargets() {
  CoreGameManager* gm = CoreGameManager::current();
  std::vector<std::pair<int, int>> now;
  for (const auto& e : gm->saveData->currentTargetDic.entries()) {
    if (e.value < 0) return fail("the target count of " + std::to_string(e.key) + " is below 0");
    now.emplace_back(e.key, e.value);
  }
  // With nothing remembered yet, the counts are only stored.
  if (!lastTargets_.empty()) {
    if (now.size() != lastTargets_.size()) return fail("the target kinds changed");
    // Compared position by position, so the kinds must also keep their walk order.
    for (size_t i = 0; i < now.size(); ++i)
      if (now[i].first != lastTargets_[i].first || now[i].second > lastTargets_[i].second)
        return fail("the target count of " + std::to_string(now[i].first) + " rose");
  }
  // Reached only when the checks passed, so a failure keeps the older counts for comparison.
  lastTargets_ = std::move(now);
  return true;
}

bool BoardBot::checkBlockerCounts() {
  CoreGameManager* gm = CoreGameManager::current();
  // Sorted maps on both sides make the comparison independent of the order in which the board is
  // walked.
  std::map<int, int> board;
  for (const auto& e : gm->saveData->capDic.entries()) {
    const int k = static_cast<int>(e.value->type);
    // Kinds 200 and 203 are not tallied, so a counter kept for either would show up as a
    // difference.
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

// Saves the round and reads the record back, so running this check also overwrites the round's
// stored record.
bool BoardBot::checkSaveRecord() {
  CoreGameManager* gm = CoreGameManager::current();
  gm->saveGame();
  std::string error;
  auto record = RoundSaveRecord::read(BoardServices::roundRecord(gm->saveData->round), error);
  if (!record) return fail("the saved record does not read: " + error);
  const auto entries = gm->saveData->capDic.entries();
  if (record->capDic.size() != entries.size()) return fail("the saved record holds another number of pieces");
  // Pieces are matched by index, so the record must list them in the dictionary's walk order as
  // well as with equal fields.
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
  // Only "some or none" is compared, not the number: 0 counted with a move found fails, 4 counted
  // with a move found passes.
  if ((gm->possibleMoves == 0) == left)
    return fail("the count found " + std::to_string(gm->possibleMoves) + " moves, the brute force " +
                (left ? "some" : "none"));
  // Stops at the first failing check, so a wrong hint leaves the remembered targets untouched and
  // writes no save.
  return checkHint() && checkTargets() && checkBlockerCounts() && checkSaveRecord();
}
