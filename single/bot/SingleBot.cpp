/*
 * Plays the single-player board through the shared bot driver, by drags and taps of the pointer.
 * playOne chooses between a special, the board's hint and a legal swap; play and tap carry the
 * choice out, and both end in settleAfterMove, which counts the move and runs checkSettled. A step
 * that goes wrong returns false through fail with a message. The board is read from
 * SingleGameManager::current(), so a manager must be in place before a move is asked for.
 */
#include "single/bot/SingleBot.h"

#include "board/bot/BotDriverMethods.h"
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"
#include "single/SingleSnapshot.h"

namespace {
// Types below 200 are plain and specials() takes those from 300 up, so a cap of type 250 is
// neither. A null cap is not plain, which lets callers pass an unchecked pointer.
bool plain(const SingleCap* c) { return c && static_cast<int>(c->type) < 200; }
}  // namespace

// The single-player board for the bot driver: the plain caps move, no cell is
// locked, and a swap is tried by trading the two caps' colours.
struct SingleBotGame : BotGameDefaults {
  using Manager = SingleGameManager;
  using Piece = SingleCap;
  static constexpr const char* kPiece = "cap";
  static Manager* manager() { return SingleGameManager::current(); }
  static bool movable(const SingleCap* c) { return plain(c); }
};

// The header declares this instantiation extern, so it has to be made here, once SingleBotGame is
// complete.
template class BotDriver<SingleBotGame, SingleBotStats>;

SingleBot::SingleBot(engine::Engine& engine, uint64_t seed) : BotDriver(engine, seed) {}

bool SingleBot::checkSettled() {
  if (!BotDriver::checkSettled()) return false;
  // The snapshot round trip: what is written reads back as the same board, in the same order.
  SingleGameManager* gm = SingleGameManager::current();
  std::string error;
  const auto snap = SingleSnapshot::read(SingleSnapshot::write(*gm->saveData).dump(), error);
  if (!snap) return fail("the board's snapshot does not read back: " + error);
  const auto entries = gm->saveData->capDic.entries();
  // The sizes must agree before the loop, which indexes both lists with the same i.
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

bool SingleBot::play(const Swap& s, int maxSteps) { return startDrag(s) && settleAfterMove(maxSteps); }

bool SingleBot::tap(CapPosition cell, int maxSteps) {
  SingleGameManager* gm = SingleGameManager::current();
  if (!settled()) return fail("a tap was asked for on a board that has not settled");
  engine::EventSystem::shared().click(screenOf(cell));
  // A tap that started something has turned touchEnable off by now; if it is still on, there is no
  // move to wait for.
  if (gm->touchEnable) return fail("the tap on " + cell.ToPosKey() + " started nothing");
  ++stats_.specials;
  return settleAfterMove(maxSteps);
}

bool SingleBot::settleAfterMove(int maxSteps) {
  return settleMove(maxSteps, [this] {
    // The move is counted before the check, so a move whose board then fails still counts.
    ++stats_.moves;
    return checkSettled();
  });
}

std::vector<CapPosition> SingleBot::specials() const {
  std::vector<CapPosition> out;
  for (const auto& e : SingleGameManager::current()->saveData->capDic.entries())
    if (const SingleCap* c = e.value.get(); c && static_cast<int>(c->type) >= 300) out.push_back(c->pos);
  return out;
}

bool SingleBot::hintSwap(Swap& out) const {
  SingleGameManager* gm = SingleGameManager::current();
  // While a recount is pending, the hint may describe the board before the last move.
  if (gm->needCountMovesLeft || gm->lastHintCaps.size() != 2) return false;
  SingleCap* a = gm->lastHintCaps[0].get();
  SingleCap* b = gm->lastHintCaps[1].get();
  // A hinted cap may have moved or gone since the count, so the board must still hold that very
  // cap at its position.
  if (!plain(a) || !plain(b) || gm->capAt(a->pos) != a || gm->capAt(b->pos) != b) return false;
  const CapDirection d = gm->twoCapsDirection(a, b);
  if (d == CapDirection::UNKOWN) return false;
  out = {a->pos, b->pos, d};
  return true;
}

bool SingleBot::playOne(int maxSteps) {
  const std::vector<CapPosition> fired = specials();
  // The draw is made only while a special stands, so the use of the seeded stream depends on the
  // board.
  if (!fired.empty() && random_.range(0, 2) == 0) return tap(drawn(fired), maxSteps);
  Swap hinted;
  if (hintSwap(hinted) && random_.range(0, 4) == 0) {
    ++stats_.hints;
    return play(hinted, maxSteps);
  }
  const std::vector<Swap> options = legalSwaps();
  // With no legal swap a special is still a way on; the run fails only when there is neither.
  if (options.empty()) return fired.empty() ? fail("no swap makes a line") : tap(fired.front(), maxSteps);
  return play(drawn(options), maxSteps);
}
