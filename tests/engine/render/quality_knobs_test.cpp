// The renderer's quality knobs: the particle budget (in the simulation, headless), fog pulled within
// a draw distance, and, drawn under the GL test display, the draw distance and fog switch.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "gl_test_support.h"

using namespace engine;
using gltest::pixelAt;

namespace {

// Checks the settings that trade picture for speed, first on ParticleSystem and fogWithin
// directly, then through the renderer. The GL tests place a red box, project its centre to a pixel
// and look at that pixel before and after a setting changes. These particle settings wait for
// play() before the steady rate runs, and their 10 s lifetime keeps particles from dying while
// counts are compared.
ParticleSettings steadyAndBursts() {
  ParticleSettings s;
  s.playOnAwake = false;
  s.rateOverTime = 100.0f;
  s.startLifetime = {10.0f, 10.0f};
  return s;
}

TEST(ParticleBudget, ScalesBurstsAndTheSteadyRateButKeepsASingleSpark) {
  Engine engine;
  ParticleSystem& ps = engine.createObject("Effect").addComponent<ParticleSystem>(steadyAndBursts());
  ps.setBudget(0.5f);
  ps.emit(10);
  EXPECT_EQ(ps.particleCount(), 5);
  // Half of one particle could round away to nothing, but a burst of one still yields one, so the
  // count goes from 5 to 6.
  ps.emit(1);
  EXPECT_EQ(ps.particleCount(), 6);
  ps.play();
  engine.runFrames(10, 0.1f);  // 1 s of a 100-a-second rate at half budget
  // The tolerance of one allows for the fraction of a particle left over when the rate is summed
  // over ten steps.
  EXPECT_NEAR(ps.particleCount(), 6 + 50, 1);
  // Zero, negative, too large and NaN must each end up above 0 and at most 1. NaN fails both
  // comparisons, so it cannot slip through.
  for (float bad : {0.0f, -3.0f, 7.0f, std::nanf("")}) {
    ps.setBudget(bad);
    EXPECT_GT(ps.budget(), 0.0f);
    EXPECT_LE(ps.budget(), 1.0f);
  }
}

TEST(FogWithin, PullsOnlyLinearFogThatEndsBeyondTheFarPlane) {
  const Fog linear{FogMode::Linear, Vec3(0.5f), 50.0f, 200.0f, 0.01f};
  const Fog pulled = fogWithin(linear, 100.0f);
  EXPECT_FLOAT_EQ(pulled.end, 100.0f);
  // The start shrinks in the same proportion as the end: 200 to 100 is a half, so 50 becomes 25.
  EXPECT_FLOAT_EQ(pulled.start, 25.0f);
  EXPECT_FLOAT_EQ(fogWithin(linear, 300.0f).end, 200.0f);  // already within
  Fog exp = linear;
  exp.mode = FogMode::Exponential;
  EXPECT_FLOAT_EQ(fogWithin(exp, 100.0f).end, 200.0f);
}

class QualityKnobsTest : public gltest::GlTest {
 protected:
  Camera& addCamera() {
    Camera& c = engine.createObject("Camera").addComponent<Camera>();
    c.setClearFlags(CameraClear::SolidColor);
    c.setBackgroundColor({0, 0, 0.6f, 1});
    // The far plane at 400 lies well behind the boxes, so when one vanishes it is the draw
    // distance that hid it.
    c.setClipPlanes(0.1f, 400.0f);
    return c;
  }
  // Returns the pixel on which the box's centre falls, so the camera must already stand where it
  // will draw from.
  Vec2 addRedBox(const Camera& cam, const Vec3& at, float size) {
    GameObject& o = engine.createObject("Box");
    o.transform().setPosition(at);
    o.transform().setLocalScale(Vec3(size));
    o.addComponent<MeshRenderer>(primitiveMesh(Primitive::Cube), Material::make({1, 0, 0, 1}, false));
    return Vec2(cam.worldToScreenPoint(at));
  }
  bool redAt(const Image& img, Vec2 at) {
    return gltest::isReddish(pixelAt(img, static_cast<int>(at.x), static_cast<int>(at.y)));
  }
};

TEST_F(QualityKnobsTest, DrawDistanceLeavesOutWhatLiesBeyondItAndZeroGivesTheCameraItsOwn) {
  const Camera& cam = addCamera();
  const Vec2 farBox = addRedBox(cam, {0, 0, 120}, 30.0f);
  EXPECT_TRUE(redAt(frame(), farBox));
  // The box is 30 wide around z = 120, so its nearest face is at 105 and the whole of it lies
  // beyond 80.
  render->setDrawDistance(80.0f);
  EXPECT_FALSE(redAt(frame(), farBox));
  EXPECT_EQ(render->stats().culled, 1);
  render->setDrawDistance(0.0f);
  EXPECT_TRUE(redAt(frame(), farBox));
}

TEST_F(QualityKnobsTest, FogOffDrawsTheSceneAsIfItHadNone) {
  const Camera& cam = addCamera();
  Environment env;
  // The box's front face is at z = 18, past the fog's end at 10, so it takes on the full fog
  // colour. Red then shows that no fog was applied.
  env.fog = {FogMode::Linear, {0, 1, 0}, 5.0f, 10.0f, 0.01f};
  engine.createObject("Settings").addComponent<RenderSettings>(env);
  const Vec2 farBox = addRedBox(cam, {0, 0, 20}, 4.0f);
  EXPECT_TRUE(gltest::isGreenish(pixelAt(frame(), static_cast<int>(farBox.x), static_cast<int>(farBox.y))));
  render->setFogEnabled(false);
  EXPECT_TRUE(redAt(frame(), farBox));
}

TEST_F(QualityKnobsTest, ParticleBudgetReachesSystemsAlreadyJoinedAndThoseJoiningLater) {
  ParticleSystem& before = engine.createObject("Before").addComponent<ParticleSystem>(steadyAndBursts());
  // Set between the two creations, so one system has to be updated in place and the other has to
  // receive the value as it joins.
  render->setParticleBudget(0.25f);
  ParticleSystem& after = engine.createObject("After").addComponent<ParticleSystem>(steadyAndBursts());
  EXPECT_FLOAT_EQ(before.budget(), 0.25f);
  EXPECT_FLOAT_EQ(after.budget(), 0.25f);
}

}  // namespace
