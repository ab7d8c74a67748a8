#pragma once
// The seven special caps of the online board. Each acts when tapped: the gun
// shoots the neighbour it faces, the alien turns its neighbours into plain caps
// of present colours, the rocket flies off along the direction it faces, the
// atomic cap removes its neighbours, the paint turns them into its own colour,
// the bomb removes every cap of its colour and the opener does so too while
// counting down every count-down blocker. All share the tap of
// CoreGameManager::startSpecialTap and end with hideTouchCapAndRemoveFlipCaps.
#include <memory>
#include <vector>

#include "board/Cap.h"
#include "board/caps/CapFramePlayer.h"
#include "board/caps/SpecialCapSupport.h"
#include "board/caps/SpecialPictures.h"
#include "engine/core/Task.h"

class Cap300 : public Cap, public specialcap::GunPictures {
 public:
  CapFramePlayer player300;

  void selectClick() override;
  void flipGunCap(Cap* touchCap);
  void doFlip(Cap* nextCap);
  void playlightening(Cap* nextCap);
  // Faces a direction at once (the turning goes on from there).
  void setDirection(int dir);
  void buildOwnParts(engine::SceneObject* root) override;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  specialcap::TurnTimer turning_;
};

class Cap301 : public Cap, public specialcap::AlienPictures {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> alienSprites;
  CapFramePlayer player301;
  CapFramePlayer player301_30;
  CapFramePlayer player301_40;

  void selectClick() override;
  void flipAlienCap(Cap* touchCap);
  void startAnimation301() { player301.start(index301, delay301, true); }
  void stopAnimation301() { player301.stop(); }
  void startAnimation301_30() { player301_30.start(index301_30, delay301_30, false); }
  void stopAnimation301_30() { player301_30.stop(); }
  void startAnimation301_40() { player301_40.start(index301_40, delay301_40, false); }
  void stopAnimation301_40() { player301_40.stop(); }
  void buildOwnParts(engine::SceneObject* root) override;

 protected:
  void start() override;
  void fixedUpdate() override;
};

class Cap302 : public Cap, public specialcap::RocketPictures {
 public:
  CapFramePlayer player302;
  // The period of the rocket's advance by one cell.
  static constexpr float kAdvancePeriod = 0.114285715f;

  void selectClick() override;
  void flipRocketCap(Cap* touchCap);
  void doFlip(Cap* currentAnimationCap);
  engine::Task updateRocketAnimation(Cap* touchCap);
  void setDirection(int dir);
  // Where the rocket's picture flies for a direction from a local position (x0, y0).
  static engine::Vector2 flightTarget(int dir, float x0, float y0);
  void buildOwnParts(engine::SceneObject* root) override;

 protected:
  void start() override;
  void fixedUpdate() override;

 private:
  specialcap::TurnTimer turning_;
};

class Cap303 : public Cap, public specialcap::AtomicPictures {
 public:
  CapFramePlayer player303;

  void selectClick() override;
  void flipAtomicCap(Cap* touchCap);
  void doFlip(Cap* aCap);
  void stopAnimation303() { player303.stop(); }
  void buildOwnParts(engine::SceneObject* root) override;

 protected:
  void start() override;
  void fixedUpdate() override;
};

class Cap304 : public Cap, public specialcap::PaintPictures {
 public:
  CapFramePlayer player304;
  std::vector<std::shared_ptr<engine::Sprite>> burstSprites;

  void selectClick() override;
  void flipPaintCap(Cap* touchCap);
  void repaintSurface(CapColor newColor);
  void buildOwnParts(engine::SceneObject* root) override;

 protected:
  void start() override;
  void fixedUpdate() override;
};

class Cap305 : public Cap, public specialcap::BombPictures {
 public:
  // bombSprites: one body per colour, in colour order from Red 100.
  CapFramePlayer player305;

  void selectClick() override;
  void flipBombCap(Cap* touchCap);
  void stopAnimation305() { player305.stop(); }
  std::shared_ptr<engine::Sprite> getSpriteByCapColor(CapColor c) const;
  void repaintSurface(CapColor newColor);
  void buildOwnParts(engine::SceneObject* root) override;

 protected:
  void start() override;
  void fixedUpdate() override;
};

class Cap306 : public Cap {
 public:
  engine::Handle<engine::Image> bombImg_;

  void selectClick() override;
  void flipBombCap(Cap* touchCap);
  void repaintSurface(CapColor newColor);
  void buildOwnParts(engine::SceneObject* root) override;

 protected:
  void start() override;
};

// Recolours a paint, bomb or opener cap; false for any other piece.
bool repaintSpecialSurface(Cap* cap, CapColor newColor);
