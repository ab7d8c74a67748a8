#pragma once
// The demonstration pictures of the help boards: each component repeats the
// idle look of a special cap (or of the star and letter glow) on its own
// pictures, without any board logic. They start by themselves when their board
// opens and run until it closes.
#include <memory>
#include <vector>

#include "board/caps/CapFramePlayer.h"
#include "board/caps/SpecialCapSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class HelpCapAlien : public engine::Component {
 public:
  engine::Handle<engine::Image> alienNormalImg_;
  engine::Handle<engine::Image> lighteningNormalImg30_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  std::vector<std::shared_ptr<engine::Sprite>> sprites_30;
  CapFramePlayer player301;
  CapFramePlayer player301_30;
  std::vector<int> index301;
  float delay301;
  std::vector<int> index301_30;
  float delay301_30;
  HelpCapAlien();

 protected:
  void start() override;
  void fixedUpdate() override;
};

class HelpCapAtomic : public engine::Component {
 public:
  engine::Handle<engine::Image> atomicImg_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  CapFramePlayer player303;
  std::vector<int> index303;
  float delay303;
  HelpCapAtomic();

 protected:
  void start() override;
  void fixedUpdate() override;
};

class HelpCapBomb : public engine::Component {
 public:
  engine::Handle<engine::Image> sparkImg_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  CapFramePlayer player305;
  std::vector<int> index305;
  float delay305;
  HelpCapBomb();
  void stopAnimation305() { player305.stop(); }

 protected:
  void start() override;
  void fixedUpdate() override;
};

// The gun's and the rocket's turn by a sixth every 0.5 s, on the whole picture.
class HelpCapGun : public engine::Component {
 public:
  int capDir = 0;

 protected:
  void start() override;
  void fixedUpdate() override;
  specialcap::TurnTimer turning_;
};

class HelpCapRocket : public HelpCapGun {
 protected:
  void start() override;
};

class HelpCapPaint : public engine::Component {
 public:
  engine::Handle<engine::Image> paintImg_;

 protected:
  void start() override;
};

class HelpCapHighlight : public engine::Component {
 protected:
  void start() override;
};

class HelpCapStar : public engine::Component {
 protected:
  void start() override;
};
