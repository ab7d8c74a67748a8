// When the pause board's return may write the round's snapshot: only a settled
// round in play, so that the stored board is one a resumed round can play on.
#include "single/SingleCap.h"
#include "single/SingleGameManager.h"

bool SingleGameManager::isSettledInPlay() const {
  if (roundEnded() || !touchEnable || isSpecialMatching || saveData->comboTimes != 0) return false;
  int cells = 0;
  bool whole = true;
  saveData->capDic.forEach([&](const std::string& key, const engine::Handle<SingleCap>& h) {
    const SingleCap* c = h.get();
    // A key above the board (a refill cap), a hole, or a cap marked for removal or leaving:
    // the board is between two settled states.
    if (!c || !c->pos.isOnBoard() || key != c->pos.ToPosKey() || c->state == GameCharacterState::CapFlip ||
        c->state == GameCharacterState::CapWillFlip || c->state == GameCharacterState::CapFallOff) {
      whole = false;
      return;
    }
    ++cells;
  });
  return whole && cells == kBoardCells;
}
