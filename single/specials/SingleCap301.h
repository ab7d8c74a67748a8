#pragma once
// The alien of the single-player board: idle it plays its body loop and a
// lightning flicker; tapped it replaces each neighbour of type 200 or below by a
// plain cap of a random colour 100 to 106 under a colour effect, marks the lines
// the new caps make for the cascade after its removal, and hands itself to the
// board 1.55 s after the tap.
#include <memory>
#include <vector>

#include "board/caps/SpecialPictures.h"
#include "single/specials/SingleCapRecolour.h"
#include "single/specials/SingleFramePlayer.h"
#include "single/specials/SingleSpecialTap.h"

class SingleCap301 : public SingleSpecialCap, public specialcap::AlienPictures {
 public:
  // The body (from `sprites`), the idle lightning and the tap lightning.
  SingleFramePlayer player301;
  SingleFramePlayer player301_30;
  SingleFramePlayer player301_40;
  // The idle flicker's pause, drawn once when the flicker is built (1.5 s or 1.0 s; 0 before).
  float idlePause = 0.f;

  // Seconds from the tap: the tap lightning stops with the colour effect over the replaced caps,
  // then the hand-over.
  static constexpr float kLightningSeconds = singlerecolour::kAlienColourSeconds;
  static constexpr float kHandOverWait = 0.5f;

  void selectClick() override;
  void flipAlienCap(SingleCap* touchCap);
  void startAnimation301() { player301.startLoop(index301, delay301); }
  void stopAnimation301() { player301.stop(); }
  void startAnimation301_30() { player301_30.startOnce(index301_30, delay301_30); }
  void stopAnimation301_30() { player301_30.stop(); }
  void startAnimation301_40() { player301_40.startOnce(index301_40, delay301_40); }
  void stopAnimation301_40() { player301_40.stop(); }

  // Adds the alien's own pictures to its template.
  void buildParts();

 protected:
  void start() override;
  // The alien's three players in place of the cap's own: body, idle lightning, tap lightning.
  void fixedUpdate() override;
};
