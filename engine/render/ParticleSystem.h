#pragma once
// A small particle emitter: while playing it emits particles at a steady rate
// from its position, each moving in a random direction of the emission cone
// for its lifetime. Stopping ends the emission; the particles already out live
// on until their time is up. Particles are simulated with the game time.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Texture;

class ParticleSystem : public Renderer {
 public:
  struct Particle {
    Vector3 position;  // world
    Vector3 velocity;  // world units per second
    float age = 0.f;
    float lifetime = 1.f;
    float size = 0.1f;
  };

  // Settings (what a template sets).
  bool playOnAwake = true;
  bool loop = true;
  float duration = 5.f;       // seconds of emission of one cycle
  float emissionRate = 10.f;  // particles per second
  int burstCount = 0;         // particles emitted at once when play starts
  float startLifetime = 1.f;
  float startSpeed = 1.f;
  float startSize = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color{1.f, 1.f, 1.f, 0.f};
  float coneAngle = 25.f;  // degrees around the object's up axis
  Vector3 gravity{0.f, 0.f, 0.f};
  int maxParticles = 200;
  std::shared_ptr<Texture> texture;  // null: plain squares

  void play();
  // Ends the emission; with clear the live particles go too.
  void stop(bool clear = false);
  void pause() { paused_ = true; }
  void clear() {
    if (!particles_.empty()) ChangeMark::bump();
    particles_.clear();
  }
  void simulate(float seconds);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  // Emitting or with live particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  void setSeed(uint64_t seed) { rng_.reseed(seed); }

  void collect(DrawList& list, const Camera& camera) override;

 protected:
  void awake() override;
  void update() override;

 private:
  void emit(int count);

  std::vector<Particle> particles_;
  Random rng_{12345};
  bool playing_ = false;
  bool paused_ = false;
  float elapsed_ = 0.f;
  float emitDebt_ = 0.f;
};

}  // namespace engine
