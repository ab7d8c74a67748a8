#pragma once
// The paint of the single-player board: idle its swirl turns, tinted in its
// colour; tapped it bursts, replaces each neighbour of type 200 or below by a
// plain cap of its own colour under a smoke puff (marking the lines each new cap
// makes at once), gives a neighbouring paint or bomb its colour, and hands
// itself to the board 1.25 s after the tap.
#include "board/caps/SpecialPictures.h"
#include "single/specials/SingleCapRecolour.h"
#include "single/specials/SingleFramePlayer.h"
#include "single/specials/SingleSpecialTap.h"

class SingleCap304 : public SingleSpecialCap, public specialcap::PaintPictures {
 public:
  // The burst (state CapBlast, from `sprites`).
  SingleFramePlayer player304;

  // Seconds from the tap: the smoke's end, then the hand-over.
  static constexpr float kSmokeSeconds = singlerecolour::kPaintSmokeSeconds;
  static constexpr float kHandOverWait = 0.5f;

  void selectClick() override;
  void flipPaintCap(SingleCap* touchCap);
  // Sets the colour and tints the swirl with it.
  void repaintSurface(CapColor newColor);
  // Starts the burst frames.
  void startAnimation();
  using GameCharacter::startAnimation;

  // Adds the paint's own pictures to its template.
  void buildParts();

 protected:
  void start() override;
  // The burst's player in place of the cap's own.
  void fixedUpdate() override;
};
