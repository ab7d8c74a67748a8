#pragma once
// The cascade loop both board games share, with the steps each game adds as
// hooks called at their own points: the batch grouped by line tag, the flips
// one piece per group per round, the removal after the flips, and after a fall
// the test that either starts the next batch or settles the board.
#include <algorithm>
#include <utility>
#include <vector>

#include "board/CapEnums.h"
#include "board/core/CascadeTiming.h"
#include "board/OrderedDictionary.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace boardcore {

template <class Piece>
using Batch = std::vector<engine::Handle<Piece>>;
// The batch's groups by line tag, in the order their tags were first seen.
template <class Piece>
using TagGroups = OrderedDictionary<int, Batch<Piece>>;

template <class Piece>
bool holds(const Batch<Piece>& list, const Piece* c) {
  return std::any_of(list.begin(), list.end(), [c](const engine::Handle<Piece>& h) { return h.get() == c; });
}

// Adds a piece to the batch and to its tag's group, each once.
template <class Piece>
void addToBatch(Batch<Piece>& batch, TagGroups<Piece>& groups, Piece* piece) {
  if (!piece) return;
  if (!holds(batch, piece)) batch.emplace_back(piece);
  Batch<Piece>& group = groups[piece->tagIndex];
  if (!holds(group, piece)) group.emplace_back(piece);
}

// The flips of a batch: round i turns over the i-th piece of every group that has
// one (`flip`), then waits `duration`; after the last round `afterRounds`, a wait
// of 0.5 s, and `remove`. `wait(seconds, exceed)` gives the fixed-step wait.
template <class Piece, class Wait, class Flip, class AfterRounds, class Remove>
engine::Task flipGroups(std::vector<Batch<Piece>> groups, float duration, Wait wait, Flip flip, AfterRounds afterRounds,
                        Remove remove) {
  size_t rounds = 0;
  for (auto& g : groups) rounds = std::max(rounds, g.size());
  for (size_t i = 0; i < rounds; ++i) {
    for (auto& g : groups) {
      if (i >= g.size()) continue;
      if (Piece* c = g[i].get()) flip(c);
    }
    engine::Task w = wait(duration, false);
    co_await std::move(w);
  }
  afterRounds();
  engine::Task w = wait(kAfterFlipsSeconds, false);
  co_await std::move(w);
  remove();
}

// The test after a fall: waits for more than `afterDelay` (the longest fall); the
// next batch is the lines through every fallen piece (`lines(piece)`), then every
// marked piece (`marked()`), without repeats. An empty batch calls `settle()`;
// otherwise `nextRound()` (the combo count), a wait of more than 0.1 s, and
// `flipBatch(batch)`.
template <class Piece, class Wait, class Lines, class Marked, class Settle, class NextRound, class FlipBatch>
engine::Task testAfterFall(std::vector<Piece*> fallenPieces, float afterDelay, Wait wait, Lines lines, Marked marked,
                           Settle settle, NextRound nextRound, FlipBatch flipBatch) {
  Batch<Piece> fallen(fallenPieces.begin(), fallenPieces.end());
  engine::Task w = wait(afterDelay, true);
  co_await std::move(w);
  std::vector<Piece*> found;
  auto has = [&found](Piece* c) { return std::find(found.begin(), found.end(), c) != found.end(); };
  for (auto& h : fallen)
    if (Piece* c = h.get())
      for (Piece* l : lines(c))
        if (!has(l)) found.push_back(l);
  for (Piece* c : marked())
    if (!has(c)) found.push_back(c);
  if (found.empty()) {
    settle();
    co_return;
  }
  nextRound();
  Batch<Piece> next(found.begin(), found.end());
  engine::Task pause = wait(kBetweenBatchesSeconds, true);
  co_await std::move(pause);
  std::vector<Piece*> batch;
  for (auto& h : next)
    if (Piece* c = h.get()) batch.push_back(c);
  flipBatch(batch);
}

// Marks for a flip after the current fall the caps that would stand in a line with
// `aCap` (`lines(aCap)`), leaving out those in `touchCap`'s column at or above it,
// which fall when `touchCap` leaves; nothing when `aCap` itself stands there.
template <class Piece, class Lines>
void markWillFlip(Piece* aCap, Piece* touchCap, Lines lines) {
  if (!aCap || !touchCap) return;
  auto aboveTouch = [touchCap](const Piece* c) { return c->pos.x == touchCap->pos.x && c->pos.y >= touchCap->pos.y; };
  if (aboveTouch(aCap)) return;
  for (Piece* c : lines(aCap))
    if (!aboveTouch(c)) c->state = GameCharacterState::CapWillFlip;
}

// The same while `nCap` (a colour piece) counts as black, so that it takes part in no line found.
template <class Piece, class Lines>
void markWillFlipWithout(Piece* aCap, Piece* touchCap, Piece* nCap, Lines lines) {
  if (!nCap || !isColorCapType(nCap->type)) return markWillFlip(aCap, touchCap, lines);
  const CapColor saved = nCap->surfaceColor;
  nCap->surfaceColor = CapColor::Black;
  markWillFlip(aCap, touchCap, lines);
  nCap->surfaceColor = saved;
}

}  // namespace boardcore
