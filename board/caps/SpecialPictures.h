#pragma once
// The pictures and frame sheets of each special cap kind, alike on both boards:
// each special holds its kind's set beside its own frame players and timing.
#include <functional>
#include <memory>
#include <vector>

#include "board/caps/SpecialCapSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace specialcap {

using Sheet = std::vector<std::shared_ptr<engine::Sprite>>;

// The direction a gun or a rocket points at (0..5, clockwise from SE).
struct Pointing {
  int capDir = 0;
  // Points at `dir` (taken modulo 6) and turns `picture` to it.
  void pointAt(int dir, const engine::Handle<engine::Image>& picture) {
    capDir = ((dir % 6) + 6) % 6;
    faceDirection(picture, capDir);
  }
};

// The gun: its barrel, the laser along it and the lightning over its target.
struct GunPictures : Pointing {
  engine::Handle<engine::Image> gunImg_;
  engine::Handle<engine::Image> laserImg_;
  engine::Handle<engine::Image> lighteningImg_;
  Sheet lighteningSprites;
};

// The alien: its idle body and lightning, its tapped body and the tap lightning, with the
// two lightnings' sheets (the body's frames are the cap's own sheet or a sheet of its own).
struct AlienPictures {
  engine::Handle<engine::Image> alienNormalImg_;
  engine::Handle<engine::Image> lighteningNormalImg30_;
  engine::Handle<engine::Image> alienClickImg20_;
  engine::Handle<engine::Image> lighteningClick40_;
  Sheet sprites_30;
  Sheet sprites_40;

  // The tapped look: the idle body and lightning give way to the tapped body and lightning.
  void showTapped() {
    show(alienNormalImg_, false);
    if (lighteningNormalImg30_) TransformExtend::stopAllAction(&lighteningNormalImg30_->transform());
    show(lighteningNormalImg30_, false);
    show(alienClickImg20_, true);
    show(lighteningClick40_, true);
  }
};

// The rocket: its picture, the burst left on its cell and its fire.
struct RocketPictures : Pointing {
  engine::Handle<engine::Image> rocketImg_;
  engine::Handle<engine::Image> rocketBrokenImg_;
  engine::Handle<engine::SceneObject> rocketFireFX_;
  Sheet burstSprites;

  // The rocket leaves its cell: the burst shows, `startBurst` starts its frames at once and
  // it fades out after 0.4 s; the fire lights.
  void leaveCell(std::function<void()> startBurst) {
    show(rocketBrokenImg_, true);
    if (rocketBrokenImg_)
      TransformExtend::runActions(&rocketBrokenImg_->transform(),
                                  {call(std::move(startBurst)), wait(0.4f), std::make_shared<NSFadeTo>(0.f, 0.1f)});
    if (engine::SceneObject* fx = rocketFireFX_.get()) fx->setActive(true);
  }
};

// The atomic cap: its spinning atom.
struct AtomicPictures {
  engine::Handle<engine::Image> atomicImg_;
  Sheet atomicSprites;
};

// The paint: its swirl and its burst.
struct PaintPictures {
  engine::Handle<engine::Image> paintImg_;
  engine::Handle<engine::Image> paintBrokenImg_;
};

// The bomb: its body in its colour (one body a colour) and its burning fuse.
struct BombPictures {
  engine::Handle<engine::Image> bombImg_;
  engine::Handle<engine::Image> sparkImg_;
  Sheet bombSprites;
  Sheet sparkSprites;
};

}  // namespace specialcap
