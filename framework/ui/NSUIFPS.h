#pragma once
// A frame-rate label: every updateInterval seconds it shows the mean rate of
// the frames since the last update as "{n} FPS", red below 10, yellow below
// 30, white otherwise. Frames of zero length carry no rate and are skipped.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Text;
}

class NSUIFPS : public engine::Component {
 public:
  float updateInterval = 0.5f;
  float accum = 0.f;
  int frames = 0;
  float timeleft = 0.f;
  engine::Handle<engine::Text> label_;

 protected:
  void start() override;
  void update() override;
};
