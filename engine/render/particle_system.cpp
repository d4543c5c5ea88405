/*
 * Each update moves and ages the live particles, removes expired ones and then emits new ones;
 * buildGeometry turns the survivors into quads spanned by the given right and up vectors.
 * Positions and velocities are kept in world or object axes depending on worldSpace, and spawnOne,
 * advance and buildGeometry all have to follow the same choice.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/registration.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

float pick(Random& r, const RangeF& range) { return r.range(range.min, range.max); }

}  // namespace

// Each system draws from its own source so effects never shift the game's own random sequence.
ParticleSystem::ParticleSystem(ParticleSettings settings)
    : settings_(std::move(settings)), random_(0x9E3779B97F4A7C15ull ^ handleIndex()) {}

void ParticleSystem::awake() {
  if (settings_.playOnAwake) play();
}

void ParticleSystem::play() {
  // Restarts the duration clock but keeps particles that are still alive.
  playing_ = true;
  playTime_ = 0.0f;
}

void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  emitDebt_ = 0.0f;
  if (clearParticles) clear();
}

// A NaN or infinite share counts as the full budget.
void ParticleSystem::setBudget(float share) { budget_ = std::isfinite(share) ? clamp(share, 0.01f, 1.0f) : 1.0f; }

void ParticleSystem::emit(int count) {
  // A burst shrinks with the budget but never vanishes: 10 at 0.25 rounds to 3, and 2 at 0.1 still
  // gives 1.
  if (count > 0) spawn(std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * budget_))));
}

void ParticleSystem::spawn(int count) {
  for (int i = 0; i < count && particleCount() < settings_.maxParticles; ++i) spawnOne();
}

Vec3 ParticleSystem::emitDirection() {
  // Uniform over the spherical cap of the cone: cos(theta) uniform in [cos(angle), 1].
  const float cosMax = std::cos(glm::radians(clamp(settings_.coneAngle, 0.0f, 180.0f)));
  const float cosT = random_.range(cosMax, 1.0f);
  const float sinT = std::sqrt(std::max(0.0f, 1.0f - cosT * cosT));
  const float phi = random_.range(0.0f, glm::two_pi<float>());
  return {sinT * std::cos(phi), sinT * std::sin(phi), cosT};
}

void ParticleSystem::spawnOne() {
  Particle p;
  const Vec3 dir = emitDirection();
  // Offsets the start along the direction's own sideways part, so particles spread outwards from
  // the local Z axis; a cone angle of 0 starts them all at the origin.
  Vec3 local = Vec3(dir.x, dir.y, 0.0f) * settings_.shapeRadius * random_.value();
  Vec3 velocity = dir * pick(random_, settings_.startSpeed);
  // Converted once at birth, so world-space particles stay behind when the object moves.
  if (settings_.worldSpace) {
    local = transform().transformPoint(local);
    velocity = transform().transformDirection(velocity);
  }
  p.position = local;
  p.velocity = velocity;
  // The minimum keeps buildGeometry from dividing by zero.
  p.lifetime = std::max(pick(random_, settings_.startLifetime), 1e-3f);
  p.size = pick(random_, settings_.startSize);
  p.color = settings_.startColor;
  particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
  p.age += dt;
  Vec3 gravity{0.0f, -kGravity * settings_.gravityModifier, 0.0f};
  // Local particles live in the object's axes, so gravity must be turned into them.
  if (!settings_.worldSpace) gravity = transform().inverseTransformDirection(gravity);
  p.velocity += gravity * dt;
  p.position += p.velocity * dt;
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) advance(p, dt);
  // Removal comes before spawning so that freed places count towards maxParticles in the same
  // step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // A stopped system still ages and removes its remaining particles.
  if (!playing_) return;
  const float before = playTime_;
  playTime_ += dt;
  float emitting = dt;
  if (!settings_.looping && playTime_ >= settings_.duration) {
    // Emits only for the time left: with duration 1, a step of 0.1 from 0.95 emits for 0.05.
    emitting = std::max(settings_.duration - before, 0.0f);
    playing_ = false;
  }
  // Carries fractions between steps: at 0.16 particles per step, the seventh reaches 1.12, spawns
  // one and keeps 0.12. Without this, low rates would never emit.
  emitDebt_ += settings_.rateOverTime * budget_ * emitting;
  const int whole = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(whole);
  spawn(whole);
}

void ParticleSystem::buildGeometry(const Vec3& right, const Vec3& up, std::vector<EffectVertex>& out) const {
  const Mat4& toWorld = transform().localToWorld();
  for (const Particle& p : particles_) {
    const float t = clamp01(p.age / p.lifetime);
    const float half = p.size * lerp(settings_.sizeAtStart, settings_.sizeAtEnd, t) * 0.5f;
    const auto color = toVertexColor(p.color * glm::mix(settings_.colorAtStart, settings_.colorAtEnd, t));
    const Vec3 c = settings_.worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1.0f));
    const Vec3 r = right * half, u = up * half;
    const EffectVertex v0{c - r - u, {0, 0}, color}, v1{c + r - u, {1, 0}, color};
    const EffectVertex v2{c + r + u, {1, 1}, color}, v3{c - r + u, {0, 1}, color};
    out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
  }
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

void ParticleSystem::onEnable() { detail::joinRenderer(*this); }
void ParticleSystem::onDisable() { detail::leaveRenderer(*this); }

}  // namespace engine
