#pragma once
// The small effect pieces of the special caps: the alien's flickering colour
// overlay, the atomic cap's flying ball, the paint's smoke puff and the bubble
// burst left where a removed cap stood. Each is opened by its class name from
// a template of the same name and removes itself (or is removed by its cap).
#include <memory>
#include <vector>

#include "board/caps/CapFramePlayer.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class CapAlienRandomColor : public engine::Component {
 public:
  engine::Handle<engine::Image> CapImg_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  std::vector<std::shared_ptr<engine::Sprite>> randomSprites;
  CapFramePlayer player;

  void initRandom();
  void startAnimation();

 protected:
  void fixedUpdate() override;
};

class CapAtomicBall : public engine::Component {
 public:
  engine::Handle<engine::Image> ballImg_;
  std::vector<engine::Color> colors;
  void initRandom();
};

class CapPaintSmoke : public engine::Component {
 public:
  engine::Handle<engine::Image> smokeImg_;
  void setSmokeColor(engine::Color c);
  void startAnimation();
};

class Bubble : public engine::Component {
 public:
  float exeTime = 3.f;
  float currentElapsedTime = 0.f;

 protected:
  void lateUpdate() override;
};
