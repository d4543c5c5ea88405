// Particles for small effects: muzzle smoke, impact dust and sparks, blood. A system emits from its
// object's position in a cone around the object's forward axis (bursts with emit(n), and a steady
// rate while playing), then moves each particle with its start velocity and gravity, growing or
// shrinking it and fading its colour over its life. Simulation runs in the component's update
// with the scaled frame time, with or without a renderer, so effects can be tested headless.
// Depends on engine/core, render/effect_vertex.h.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/render/effect_vertex.h"

namespace engine {

/// A value picked uniformly between two bounds for each new particle.
struct RangeF {
  float min = 1.0f;
  float max = 1.0f;
};

struct ParticleSettings {
  float duration = 5.0f;   // seconds of steady emission per play (looping repeats it)
  bool looping = true;
  bool playOnAwake = true;
  RangeF startLifetime{5.0f, 5.0f};
  RangeF startSpeed{5.0f, 5.0f};
  RangeF startSize{1.0f, 1.0f};
  Vec4 startColor{1.0f};
  float gravityModifier = 0.0f;  // times the engine gravity, 9.81 down
  float coneAngle = 25.0f;       // degrees from forward; 0 emits straight ahead, 180 everywhere
  float shapeRadius = 0.0f;      // emit from a disc this wide across the forward axis
  float rateOverTime = 10.0f;    // particles per second while emitting
  int maxParticles = 1000;
  /// Size multiplier at birth and at death, interpolated linearly.
  float sizeAtStart = 1.0f;
  float sizeAtEnd = 1.0f;
  /// Colour multipliers at birth and at death (alpha fades too).
  Vec4 colorAtStart{1.0f};
  Vec4 colorAtEnd{1.0f};
  bool worldSpace = true;  // false: particles follow the object
  bool additive = false;   // sparks and flashes add light; smoke and blood blend
};

struct Particle {
  Vec3 position{0.0f};
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  Vec4 color{1.0f};
};

class ParticleSystem : public Component {
 public:
  explicit ParticleSystem(ParticleSettings settings = {});

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }

  /// Spawns `count` particles at once, scaled by the budget (a burst of at least one keeps at least
  /// one) and capped by maxParticles.
  void emit(int count);
  /// The share of its particles this system spawns, in (0, 1]: bursts and the steady rate scale by
  /// it. The RenderSystem sets it from its particle budget when the system joins and on a change.
  void setBudget(float share);
  float budget() const { return budget_; }
  void play();
  /// Stops emitting; living particles finish their lives (or vanish with `clear`).
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  bool isPlaying() const { return playing_; }
  /// Playing or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  /// Advances every particle and the emission by `dt` seconds (update calls it with deltaTime).
  void simulate(float dt);
  /// Appends the particles as quads facing a camera with these world right and up axes.
  void buildGeometry(const Vec3& cameraRight, const Vec3& cameraUp, std::vector<EffectVertex>& out) const;

  void awake() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void spawn(int count);
  void spawnOne();
  void advance(Particle& p, float dt) const;
  Vec3 emitDirection();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  Random random_;
  bool playing_ = false;
  float playTime_ = 0.0f;
  float emitDebt_ = 0.0f;  // fraction of a particle owed by the steady rate
  float budget_ = 1.0f;
};

}  // namespace engine
