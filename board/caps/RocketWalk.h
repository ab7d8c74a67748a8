#pragma once
// The walk of a fired rocket, alike on both boards: from the rocket's cell along
// its direction, one cell each time `period` seconds of fixed steps have passed,
// `hit` on every cap below the specials on the way (specials are passed over),
// until the cell ahead holds no cap; then `atEnd` on the rocket, and 0.5 s later
// `handOver` on it. Nothing more happens once the board or the rocket is gone.
#include "board/CapEnums.h"
#include "board/core/FixedStepTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace specialcap {

template <class Manager, class Piece, class Hit, class AtEnd, class HandOver>
engine::Task walkRocketLine(Manager* gm, Piece* rocket, CapDirection dir, float period, Hit hit, AtEnd atEnd,
                            HandOver handOver) {
  engine::Handle<Manager> board(gm);
  engine::Handle<Piece> touch(rocket);
  engine::Handle<Piece> current(rocket);
  float timer = 0.f;
  for (;;) {
    co_await gm->waitFixedSeconds(0.f, true);
    if (!board || !touch) co_return;
    timer += engine::Time::fixedDeltaTime();
    if (!boardcore::reachedSeconds(timer, period)) continue;
    timer = 0.f;
    Piece* from = current.get();
    Piece* next = from ? gm->capByCap(from, dir) : nullptr;
    if (!next) break;
    current = next;
    if (static_cast<int>(next->type) >= 300) continue;
    hit(next);
  }
  atEnd(touch.get());
  co_await gm->waitFixedSeconds(0.5f, false);
  if (board && touch) handOver(touch.get());
}

}  // namespace specialcap
