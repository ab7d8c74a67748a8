#pragma once
// Moves along a cubic curve: NSBezierBy along an offset curve relative to the
// start position, NSBezierTo from the current local position, NSBezierToAP on
// a UI element's anchored position. t is clamped to the curve's ends.
#include <memory>

#include "framework/actions/NSAction.h"
#include "framework/actions/NSActionWidgets.h"
#include "framework/actions/NSBezier.h"

class NSBezierBy : public NSActionInterval {
 public:
  NSBezierBy(std::shared_ptr<NSBezier> bezier, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  std::shared_ptr<NSBezier> bezier_;
  NSBezier targetBezier_;
};

// Sets the given curve's p0 to the start position at each start (a curve shared by several actions takes the last
// one's).
class NSBezierTo : public NSActionInterval {
 public:
  NSBezierTo(std::shared_ptr<NSBezier> bezier, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  std::shared_ptr<NSBezier> bezier_;
};

class NSBezierToAP : public NSActionInterval {
 public:
  NSBezierToAP(std::shared_ptr<NSBezier> bezier, float duration);
  void startWithTarget(engine::Transform* trans) override;
  void step(float t) override;

 protected:
  std::shared_ptr<NSBezier> bezier_;
  NSWidgetRef<NSRectAccess> rectTrans_;
};
