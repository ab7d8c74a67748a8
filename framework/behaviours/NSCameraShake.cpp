/*
 * Jitters an object by placing it each frame at a random offset from a stored resting position,
 * until the shake time is used up. Without an assigned camTransform it shakes its own object.
 */
#include "framework/behaviours/NSCameraShake.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_COMPONENT(NSCameraShake);

void NSCameraShake::awake() {
  if (!camTransform) camTransform = &object();
}

void NSCameraShake::onEnable() {
  if (camTransform) originalPos = camTransform->transform().localPosition();
}

void NSCameraShake::update() {
  if (!camTransform) return;
  engine::Transform& t = camTransform->transform();
  if (shake > 0.f) {
    // Offsets start from the resting position, so they never add up to a drift.
    t.setLocalPosition(originalPos + engine::Random::shared().insideUnitSphere() * shakeAmount);
    // decreaseFactor shortens the shake, not its strength: 3 s at factor 2 lasts 1.5 s.
    shake -= engine::Time::deltaTime() * decreaseFactor;
  } else {
    shake = 0.f;
    // Written every frame at rest too, so moving the object for good means changing originalPos.
    t.setLocalPosition(originalPos);
  }
}
