#pragma once
// The bomb of the single-player board: a body in the bomb's colour (one of the
// seven plain colours or Black) with a burning fuse. A tap flips at once every
// cap of its colour on the board below the specials (a black bomb hits the
// black caps); it hands over 1.0 s after the tap, 0.8 s when it hit nothing.
// The paint recolours it through repaintSurface.
#include <memory>
#include <vector>

#include "board/caps/SpecialPictures.h"
#include "single/specials/SingleFramePlayer.h"
#include "single/specials/SingleSpecialTap.h"

class SingleCap305 : public SingleSpecialCap, public specialcap::BombPictures {
 public:
  // bombSprites: one body per colour, Red, Green, Blue, Yellow, Orange, Pink, Purple, Black.
  SingleFramePlayer player305;

  void selectClick() override;
  void flipBombCap(SingleCap* touchCap);
  void startAnimation();
  void stopAnimation305() { player305.stop(); }
  // Takes the colour and shows its body.
  void repaintSurface(CapColor newColor);
  // The body of a colour; null (logged) for a colour outside the eight.
  std::shared_ptr<engine::Sprite> getSpriteByCapColor(CapColor capColor) const;
  void buildParts();

 protected:
  void start() override;
  void fixedUpdate() override;
};
