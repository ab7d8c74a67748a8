#pragma once
// The banner the board game opens when an arcade round's time is up: the
// no-move sound, and 2 s later the arcade score board in place of the banner.
#include "rounds/banners/RoundBanners.h"

class BoardActivityArcadeRoundTimeup : public BoardRoundBanner {
 public:
  static constexpr const char* Sound = "Audio/no_move";

 protected:
  const char* sound() const override { return Sound; }
  std::function<void()> followUp() const override;
  bool stopsMusic() const override { return false; }
};
