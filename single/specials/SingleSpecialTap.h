#pragma once
// The tap that the six specials of the single-player board share, and their
// common base. A tap fires a special only while the board takes touch; it turns
// touch off, clears the selection (no swap is tried) and counts a move without
// using a step. It tests neither the cap's own click flag, nor the round's
// kind, nor the puzzle characters. The special then stops its idle animation
// and runs its effect, which marks the special CapFlip first; when the
// effect's timing is over the special hands itself to the board, which
// removes every cap in state CapFlip, scores and refills (touch comes back
// when the board has settled). A drag that began on a special fires it the
// same way when it ends (the board input calls doSelectClick).
//
// How a special uses it (derive from SingleSpecialCap):
//   void SingleCap3NN::selectClick() {
//     if (!beginSpecialTap()) return;  // refused: touch is off
//     ...stop the idle animation...;
//     flipXxxCap(this);                // sets state CapFlip first (markFired)
//   }
//   and, when the effect's timing is over, handOver() (or handOver(touchCap)).
// Its fixedUpdate steps its own SingleFramePlayers (SingleFramePlayer.h).
#include "single/SingleCap.h"

class SingleSpecialCap : public SingleCap {
 public:
  // A special without an effect of its own: removed alone, at once.
  void selectClick() override;

  // Steps 1 to 3 of the tap; false (and nothing changed) while the board refuses touch.
  static bool beginSpecialTap();
  // The effect's first step: the special is removed with the caps it hits.
  static void markFired(SingleCap* special) { special->state = GameCharacterState::CapFlip; }
  // The end of the effect: the board removes every cap in state CapFlip.
  static void handOver(SingleCap* special);

 protected:
  void handOver() { handOver(this); }
  // The cap's own frame player never runs on a special (nor while it flies off).
  void fixedUpdate() override {}
};
