#pragma once
// The gun of the single-player board: its barrel turns clockwise by a sixth
// every 0.5 s from a start direction drawn on its first frame, `capDir` always
// naming the direction it points at. A tap shoots the one neighbour the barrel
// points at (no special, no empty cell): the laser shows, the lightning is
// played over the target, the target flips at 0.5 s and the gun hands over at
// 1.0 s.
#include <memory>
#include <vector>

#include "board/caps/SpecialCapSupport.h"
#include "board/caps/SpecialPictures.h"
#include "single/specials/SingleFramePlayer.h"
#include "single/specials/SingleSpecialTap.h"

class SingleCap300 : public SingleSpecialCap, public specialcap::GunPictures {
 public:
  SingleFramePlayer player300;

  void selectClick() override;
  void flipGunCap(SingleCap* touchCap);
  // Starts the lightning frames (nothing while they run).
  void startAnimation();
  // Points the barrel at `dir` (0..5, SE first, clockwise) and names it in `capDir`.
  void setDirection(int dir);
  // Whether the barrel is turning (until the tap).
  bool isTurning() const { return turning_.on; }
  void buildParts();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  specialcap::TurnTimer turning_;
};
