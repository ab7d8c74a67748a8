#pragma once
// Small helpers the special caps share: showing a picture, its opacity, the
// steps of a timeline on a cap, and the turn of a picture by whole sixths.
#include <functional>
#include <memory>
#include <vector>

#include "board/Cap.h"
#include "board/CapShadow.h"
#include "board/core/FixedStepTime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/actions/NSActions.h"

namespace specialcap {

inline void show(const engine::Handle<engine::Image>& img, bool shown) {
  if (img) img->object().setActive(shown);
}

inline void setOpacity(const engine::Handle<engine::Image>& img, float a) {
  if (!img) return;
  engine::Color c = img->color();
  c.a = a;
  img->setColor(c);
}

inline NSFiniteTimeActionPtr wait(float seconds) { return std::make_shared<NSDelayTime>(seconds); }
inline NSFiniteTimeActionPtr call(std::function<void()> fn) { return std::make_shared<NSCallFunc>(std::move(fn)); }

// Hides a cap's own face and its shadow (the special's pictures take over).
template <class Piece>
void hideFaceAndShadow(Piece* cap) {
  show(cap->CapImg_, false);
  if (auto* s = cap->capShadow.get()) s->object().setActive(false);
}

// Sets a picture's turn to `dir` sixths of a full turn clockwise (-60 degrees each).
inline void faceDirection(const engine::Handle<engine::Image>& img, int dir) {
  if (img) img->transform().setLocalEulerAngles({0.f, 0.f, -60.f * static_cast<float>(dir)});
}

// Runs `fn` on `owner`'s timeline `seconds` after now (each point of a timeline
// counts from the tap, so the points do not drift apart).
inline void at(Cap* owner, float seconds, std::function<void()> fn) {
  TransformExtend::callByDelay(&owner->transform(), std::move(fn), seconds);
}

// Repeats on `picture` for ever: it shows (opacity 1) and `onShow` runs, `shown` seconds
// later it hides (opacity 0), then `pause` seconds pass. The alien's lightning flickers so.
inline void flickerForever(const engine::Handle<engine::Image>& picture, std::function<void()> onShow, float shown,
                           float pause) {
  if (!picture) return;
  engine::Handle<engine::Image> img = picture;
  auto once = std::make_shared<NSSequence>(
      std::vector<NSFiniteTimeActionPtr>{call([img, onShow] {
                                           if (!img) return;
                                           setOpacity(img, 1.f);
                                           onShow();
                                         }),
                                         wait(shown), call([img] { setOpacity(img, 0.f); }), wait(pause)});
  TransformExtend::runAction(&picture->transform(), std::make_shared<NSRepeatForever>(once));
}

// Recolours `cap` when it is one of `Kinds` (tried in that order, each through its own
// repaintSurface); false for any other piece.
template <class... Kinds, class Piece>
bool repaintAs(Piece* cap, CapColor newColor) {
  const auto tryKind = [&](auto* kind) {
    if (!kind) return false;
    kind->repaintSurface(newColor);
    return true;
  };
  return (tryKind(dynamic_cast<Kinds*>(cap)) || ...);
}

// The turn by a sixth every 0.5 s of the gun and the rocket, counted in fixed steps.
struct TurnTimer {
  bool on = false;
  float elapsed = 0.f;
  // One fixed step; true when a sixth is due.
  bool step(float fixedStep) {
    if (!on) return false;
    elapsed += fixedStep;
    if (!boardcore::reachedSeconds(elapsed, 0.5f)) return false;
    elapsed -= 0.5f;
    return true;
  }
};

}  // namespace specialcap
