/*
 * Emits, moves and draws particles. update() passes the game time to simulate(), which ages and
 * moves the live ones, removes the expired and then emits new ones; collect() draws each as a
 * square aligned with the screen. Positions are in world space, so moving the object leaves
 * particles already out where they are.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

void ParticleSystem::awake() {
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  // On a system already playing, play() only lifts a pause: the cycle goes on and no second burst
  // comes.
  if (!playing_) {
    elapsed_ = 0.f;
    emitDebt_ = 0.f;
    playing_ = true;
    if (burstCount > 0) emit(burstCount);
  }
  paused_ = false;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  // update() skips a paused system, so without this the particles left after a stop would hang
  // still and never expire.
  paused_ = false;
  if (clearParticles && !particles_.empty()) ChangeMark::bump();
  if (clearParticles) particles_.clear();
}

void ParticleSystem::update() {
  if (!paused_) simulate(Time::deltaTime());
}

void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  Vector3 origin = t.position();
  Quaternion rot = t.rotation();
  // Particles beyond maxParticles are dropped, not emitted later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float yaw = rng_.range(0.f, 360.f);
    float tilt = rng_.range(0.f, coneAngle);
    Vector3 dir = rot * (Quaternion::euler(0.f, 0.f, yaw) * (Quaternion::euler(tilt, 0.f, 0.f) * Vector3::up()));
    Particle p;
    p.position = origin;
    p.velocity = dir * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.f) return;
  // Live particles move every step, and an emitting system adds more.
  if (isAlive()) ChangeMark::bump();
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity changes first, so this step's move already includes gravity.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Removal comes before emission, so places freed now can be filled in the same step.
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());
  if (!playing_) return;
  elapsed_ += dt;
  emitDebt_ += emissionRate * dt;
  // Only whole particles are emitted and the fraction is carried over. At 10 per second and steps
  // of 0.016 s the debt grows by 0.16; the seventh step reaches 1.12, emits one and keeps 0.12.
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  emit(n);
  if (elapsed_ >= duration) {
    // A looping system carries the overshoot into the next cycle: 5.02 of 5 seconds continues at
    // 0.02.
    if (loop)
      elapsed_ -= duration;
    else
      playing_ = false;
  }
}

void ParticleSystem::collect(DrawList& list, const Camera& camera) {
  if (particles_.empty()) return;
  float mr, mg, mb, ma;
  materialTint(mr, mg, mb, ma);
  DrawCommand& cmd = list.add(0, sortingOrder(), texture);
  float upp = camera.unitsPerPixel();
  for (auto& p : particles_) {
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 1.f;
    Color c = Color::lerpUnclamped(startColor, endColor, t);
    c = {c.r * mr, c.g * mg, c.b * mb, c.a * ma};
    Vector3 s = camera.worldToScreenPoint(p.position);
    float h = p.size / upp * 0.5f;
    DrawList::appendQuad(cmd, {{s.x - h, s.y - h}, c, {0, 1}}, {{s.x - h, s.y + h}, c, {0, 0}},
                         {{s.x + h, s.y + h}, c, {1, 0}}, {{s.x + h, s.y - h}, c, {1, 1}});
  }
}

}  // namespace engine
