#pragma once
// The atomic cap of the single-player board: its atom spins in a loop until
// tapped. A tap sends a ball to each of its six neighbours below the specials
// (plain caps and the black cap) in 0.3 s, when each of them flips; its
// pictures are hidden at 0.5 s and it hands over at 1.0 s.
#include <memory>
#include <vector>

#include "board/caps/SpecialPictures.h"
#include "single/specials/SingleFramePlayer.h"
#include "single/specials/SingleSpecialTap.h"

class SingleCap303 : public SingleSpecialCap, public specialcap::AtomicPictures {
 public:
  SingleFramePlayer player303;

  void selectClick() override;
  void flipAtomicCap(SingleCap* touchCap);
  void startAnimation();
  void stopAnimation303() { player303.stop(); }
  void buildParts();

 protected:
  void start() override;
  void fixedUpdate() override;
};
