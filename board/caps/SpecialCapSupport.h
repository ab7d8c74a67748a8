#pragma once
// Small helpers the special caps share: showing a picture, its opacity, the
// steps of a timeline on a cap, and the turn of a picture by whole sixths.
#include <functional>
#include <memory>
#include <vector>

#include "board/Cap.h"
#include "board/CapShadow.h"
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
inline void hideFaceAndShadow(Cap* cap) {
  show(cap->CapImg_, false);
  if (CapShadow* s = cap->capShadow.get()) s->object().setActive(false);
}

// Sets a picture's turn to `dir` sixths of a full turn clockwise (-60 degrees each).
inline void faceDirection(const engine::Handle<engine::Image>& img, int dir) {
  if (img) img->transform().setLocalEulerAngles({0.f, 0.f, -60.f * static_cast<float>(dir)});
}

// Repeats for ever on `img`: wait 0.5 s, then one more sixth of a turn at once (`dir` follows).
inline void turnEveryHalfSecond(const engine::Handle<engine::Image>& img, int* dir, engine::Handle<Cap> owner) {
  if (!img) return;
  auto step = std::make_shared<NSSequence>(std::vector<NSFiniteTimeActionPtr>{wait(0.5f), call([img, dir, owner] {
                                                                                if (!owner) return;
                                                                                *dir = (*dir + 1) % 6;
                                                                                faceDirection(img, *dir);
                                                                              })});
  TransformExtend::runAction(&img->transform(), std::make_shared<NSRepeatForever>(step));
}

}  // namespace specialcap
