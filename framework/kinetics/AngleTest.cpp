/*
 * Compares the angles at the two goal posts to tell whether one object stands inside the triangle
 * formed by the posts and the other object. The button made at start runs this check and drops the
 * result, leaving the log.
 */
#include "framework/kinetics/AngleTest.h"

#include "framework/kinetics/NSDebugButton.h"

#include "engine/core/Log.h"

using engine::Vector3;

bool AngleTest::press() {
  if (!GK || !ShootBaller) return false;
  const Vector3 left{-4.f, 0.f, 52.5f}, right{4.f, 0.f, 52.5f};
  const Vector3 gk = GK->transform().position(), shooter = ShootBaller->transform().position();
  // A shooter 10 in front of the goal's middle makes about 68 degrees at each post, a keeper 2 in
  // front about 27, so he is inside. Equal angles count as outside.
  float gkTop = Vector3::angle(gk - left, right - left);
  float shooterTop = Vector3::angle(shooter - left, right - left);
  float gkBottom = Vector3::angle(gk - right, left - right);
  float shooterBottom = Vector3::angle(shooter - right, left - right);
  engine::Log::info("GK topGoalMouth :{}", gkTop);
  engine::Log::info("ShootBaller topGoalMouth:{}", shooterTop);
  engine::Log::info("GK bottomGoalMouth :{}", gkBottom);
  engine::Log::info("ShootBaller bottomGoalMouth :{}", shooterBottom);
  bool inside = gkTop < shooterTop && gkBottom < shooterBottom;
  engine::Log::info(inside ? "GK is In ShootBaller Attack Area" : "Not OK");
  return inside;
}

void AngleTest::start() {
  button_ = NSDebugButton::create(*this, buttonText, buttonRect(), [this] { press(); });
}

// Shown while the component is enabled, as a button drawn by it would be.
void AngleTest::onEnable() {
  // The check covers an enable that comes before start() has made the button.
  if (auto* b = button_.get()) b->setActive(true);
}

void AngleTest::onDisable() {
  if (auto* b = button_.get()) b->setActive(false);
}
