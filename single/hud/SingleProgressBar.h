#pragma once
// The goal bar of the HUD: its fill shows the round's goal progress (the
// controller's refreshProgressBar), held at 1. It grows by 0.01 a frame up to a
// new value and shows a value below the shown one at once, as the board game's
// score bar does.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

class SingleProgressBar : public engine::Component {
 public:
  engine::Handle<engine::Image> progress_;
  float currentValue = 0.f;
  float progressValue = 0.f;
  bool startAnimation = false;

  // Aims the fill at min(p, 1).
  void setValue(float p);
  // The fill amount shown now.
  float shownFill() const;

 protected:
  void update() override;
};
