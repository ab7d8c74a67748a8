#pragma once
// The rocket of the single-player board: it turns clockwise by a sixth every
// 0.5 s from SE. A tap sends its picture flying off the board along the
// direction it points at, leaves a burst on its cell and walks that line one
// cell per step time (2 x 80 / screen width in pixels, in seconds), flipping
// every cap below the specials and passing over specials, until the cell ahead
// holds no cap; it hands over 0.5 s later. Each rocket fired counts one of
// achievement 17.
#include <memory>
#include <vector>

#include "board/caps/SpecialCapSupport.h"
#include "board/caps/SpecialPictures.h"
#include "engine/core/Task.h"
#include "engine/core/Vector2.h"
#include "single/specials/SingleFramePlayer.h"
#include "single/specials/SingleSpecialTap.h"

class SingleCap302 : public SingleSpecialCap, public specialcap::RocketPictures {
 public:
  SingleFramePlayer player302;

  void selectClick() override;
  void flipRocketCap(SingleCap* touchCap);
  engine::Task updateRocketAnimation(SingleCap* touchCap);
  // Starts the burst frames.
  void startAnimation();
  void setDirection(int dir);
  bool isTurning() const { return turning_.on; }
  // Where the picture flies from the local position (x0, y0) for a direction.
  static engine::Vector2 flightTarget(int dir, float x0, float y0);
  // Seconds per cell of the walk on a screen `width` pixels wide.
  static float stepTime(int width);
  void buildParts();

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  specialcap::TurnTimer turning_;
};
