#pragma once
// The memory round's opening of caps in the shared body (GameBody.h): a cap
// turns up and is judged 0.23 s later; a wrong pair turns face down again and
// touch comes back 0.2 s after that, unless the round has ended. The pairing of
// the board and the judgement's counts are each game's.
#include "board/core/GameBody.h"
#include "board/core/MemoryPairs.h"
#include "framework/actions/NSActions.h"

namespace boardcore {

template <class Manager, class Piece>
void GameBody<Manager, Piece>::animateWithShadow(Piece* cap, GameCharacterState s) {
  cap->startAnimation(s);
  if (auto* shadow = cap->capShadow.get()) shadow->startAnimation(s);
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::flipCap(Piece* touchCap) {
  if (!mayOpen<Piece>(touchEnable, touchCap, currentCheckedCap.get(), currentSelectCap.get(), currentCheckedCapIndexer))
    return;
  ++currentCheckedCapIndexer;
  currentCheckedCap = touchCap;
  animateWithShadow(touchCap, GameCharacterState::CapFlipBack);
  engine::Handle<Manager> self(&derived());
  engine::Handle<Piece> opened(touchCap);
  TransformExtend::runActions(&touchCap->transform(), {std::make_shared<NSDelayTime>(kMemoryOpenSeconds),
                                                       std::make_shared<NSCallFunc>([self, opened] {
                                                         Manager* gm = self.get();
                                                         if (gm && opened) gm->estimateFlipCap(opened.get());
                                                       })});
}

template <class Manager, class Piece>
void GameBody<Manager, Piece>::flipCapToInside(Piece* aCap, Piece* bCap) {
  for (Piece* c : {aCap, bCap})
    if (c) animateWithShadow(c, GameCharacterState::CapFlipFast);
  engine::Handle<Manager> self(&derived());
  TransformExtend::runActions(&derived().transform(), {std::make_shared<NSDelayTime>(kMemoryWrongPairSeconds),
                                                       std::make_shared<NSCallFunc>([self] {
                                                         Manager* gm = self.get();
                                                         if (!gm) return;
                                                         gm->playSoundEffect("Audio/wrong");
                                                         gm->currentCheckedCapIndexer = 0;
                                                         if (!gm->roundOver()) gm->touchEnable = true;
                                                       })});
}

}  // namespace boardcore
