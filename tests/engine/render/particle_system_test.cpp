// Particle simulation without GL: bursts, lifetimes, steady emission, gravity, the cone, and how
// size and colour change over a particle's life.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/particle_system.h"

using namespace engine;

namespace {

// Drives a ParticleSystem either through whole engine frames or directly with simulate, then
// checks the particle list or the vertices built from it. The tests start from these settings and
// change what they need. Nothing plays by itself and the steady rate is zero, so particles come
// from explicit emit calls, and ranges with equal ends fix the lifetime at 1 s and the speed at 2.
// That keeps the counts and sizes exact instead of random.
ParticleSettings burstOnly() {
  ParticleSettings s;
  s.playOnAwake = false;
  s.rateOverTime = 0.0f;
  s.startLifetime = {1.0f, 1.0f};
  s.startSpeed = {2.0f, 2.0f};
  return s;
}

class ParticleSystemTest : public ::testing::Test {
 protected:
  ParticleSystem& make(const ParticleSettings& s) {
    GameObject& o = engine.createObject("Effect");
    return o.addComponent<ParticleSystem>(s);
  }
  Engine engine;
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThroughEngineFrames) {
  ParticleSystem& ps = make(burstOnly());
  ps.emit(12);
  EXPECT_EQ(ps.particleCount(), 12);
  // Nine steps stop short of the 1 s lifetime and two more reach 1.1 s, so neither check depends
  // on how ten additions of 0.1 round.
  engine.runFrames(9, 0.1f);  // 0.9 s
  EXPECT_EQ(ps.particleCount(), 12);
  engine.runFrames(2, 0.1f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isAlive());
}

TEST_F(ParticleSystemTest, PausedGameFreezesParticles) {
  ParticleSystem& ps = make(burstOnly());
  ps.emit(3);
  engine.setTimeScale(0.0f);
  // Thirty frames would be 3 s, three lifetimes, if unscaled time reached the particles.
  engine.runFrames(30, 0.1f);
  EXPECT_EQ(ps.particleCount(), 3);
  EXPECT_FLOAT_EQ(ps.particles()[0].age, 0.0f);
}

TEST_F(ParticleSystemTest, BurstIsCappedByMaxParticles) {
  ParticleSettings s = burstOnly();
  s.maxParticles = 5;
  ParticleSystem& ps = make(s);
  ps.emit(20);
  EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(ParticleSystemTest, SteadyRateEmitsOverDurationThenStopsWhenNotLooping) {
  ParticleSettings s = burstOnly();
  s.playOnAwake = true;
  s.rateOverTime = 16.0f;  // one a frame at 1/16 s frames
  s.looping = false;
  s.duration = 0.5f;
  s.startLifetime = {10.0f, 10.0f};
  ParticleSystem& ps = make(s);
  engine.runFrames(4, 0.0625f);
  EXPECT_EQ(ps.particleCount(), 4);
  // The 0.5 s duration is 8 frames of 1/16 s, so only 4 of these 20 emit. The 10 s lifetime
  // outlasts the whole run, which is why the system is still alive after it has stopped playing.
  engine.runFrames(20, 0.0625f);
  EXPECT_EQ(ps.particleCount(), 8);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_TRUE(ps.isAlive());
}

TEST_F(ParticleSystemTest, StopWithClearRemovesEverything) {
  ParticleSettings s = burstOnly();
  s.playOnAwake = true;
  s.rateOverTime = 100.0f;
  ParticleSystem& ps = make(s);
  engine.runFrames(3, 0.1f);
  ASSERT_GT(ps.particleCount(), 0);
  // Clearing alone would not be enough: at 100 a second, the three frames that follow would fill
  // the list again if emission went on.
  ps.stop(true);
  engine.runFrames(3, 0.1f);
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, GravityPullsDownAndConeStaysAroundForward) {
  ParticleSettings s = burstOnly();
  s.coneAngle = 20.0f;
  s.gravityModifier = 1.0f;
  s.startSpeed = {5.0f, 5.0f};
  ParticleSystem& ps = make(s);
  // The turn comes before emit because the particles take their direction from the transform when
  // they are emitted.
  ps.gameObject().transform().setEulerAngles({0, 90, 0});  // forward is +X
  ps.emit(50);
  for (const Particle& p : ps.particles()) {
    const Vec3 dir = glm::normalize(p.velocity);
    // Lying within 20 degrees of the axis means a dot product of at least cos 20, about 0.94; the
    // small slack is for rounding at the edge of the cone.
    EXPECT_GE(glm::dot(dir, Vec3(1, 0, 0)), std::cos(glm::radians(20.0f)) - 1e-4f);
  }
  const float vy = ps.particles()[0].velocity.y;
  ps.simulate(0.5f);
  EXPECT_NEAR(ps.particles()[0].velocity.y, vy - 9.81f * 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindLocalOnesFollow) {
  for (bool world : {true, false}) {
    SCOPED_TRACE(world ? "world space" : "local space");
    ParticleSettings s = burstOnly();
    // With no speed of its own the particle stays where it was emitted, so a shift of the quad can
    // only come from moving the object.
    s.startSpeed = {0.0f, 0.0f};
    s.worldSpace = world;
    ParticleSystem& ps = make(s);
    ps.emit(1);
    ps.gameObject().transform().setPosition({10, 0, 0});
    std::vector<EffectVertex> quad;
    ps.buildGeometry(kRight, kUp, quad);
    ASSERT_EQ(quad.size(), 6u);
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre of the quad.
    const Vec3 center = (quad[0].position + quad[2].position) * 0.5f;
    EXPECT_NEAR(center.x, world ? 0.0f : 10.0f, 1e-4f);
  }
}

TEST_F(ParticleSystemTest, SizeAndColourFollowTheLife) {
  ParticleSettings s = burstOnly();
  s.startSize = {2.0f, 2.0f};
  s.sizeAtStart = 0.5f;
  s.sizeAtEnd = 1.5f;
  s.colorAtStart = Vec4(1.0f);
  s.colorAtEnd = Vec4(1.0f, 0.0f, 0.0f, 0.0f);
  ParticleSystem& ps = make(s);
  ps.emit(1);
  // Takes an absolute age and simulates the difference from the particle's present age, so calls
  // must go from younger to older.
  const auto quadAt = [&](float age) {
    std::vector<EffectVertex> quad;
    const float step = age - ps.particles()[0].age;
    ps.simulate(step);
    ps.buildGeometry(kRight, kUp, quad);
    return quad;
  };
  auto young = quadAt(0.0001f);
  EXPECT_NEAR(glm::distance(young[0].position, young[1].position), 1.0f, 1e-2f);
  EXPECT_EQ(young[0].color, glm::u8vec4(255, 255, 255, 255));
  auto old = quadAt(0.75f);
  // At 0.75 of a 1 s life the size factor is 0.5 + 0.75 * (1.5 - 0.5) = 1.25, applied to a start
  // size of 2.
  EXPECT_NEAR(glm::distance(old[0].position, old[1].position), 2.0f * 1.25f, 1e-2f);
  // Green and alpha have a quarter left: 0.25 * 255 = 63.75, which rounds to 64.
  EXPECT_EQ(old[0].color.g, 64);
  EXPECT_EQ(old[0].color.a, 64);
}

}  // namespace
