// The blob under each character: lying on what a ray finds below its feet (flat, raised, on a
// slope; past the owner's own colliders and triggers), hidden with nothing in reach, and switched by
// the quality presets and the battery saver live (no ray at all while blobs are off or headless).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_test_support.h"
#include "game/quality/graphics_settings.h"
#include "game/quality/ground_shadow.h"

using namespace engine;
using game::GroundShadow;

namespace {

// Stands owners over plain boxes and checks where their blob comes to lie, how strong it is and
// when it is hidden. The tests of placement call place() directly and need no renderer; the preset
// test draws real frames and lets the settings decide. Boxes come from this helper by centre and
// full size, so a block 1 high at y = -0.5 has its top at 0.
BoxCollider& addBlock(const Vec3& at, const Vec3& size, const Vec3& euler = Vec3(0), bool trigger = false) {
  GameObject& o = GameObject::create("Block");
  o.transform().setPosition(at);
  o.transform().setEulerAngles(euler);
  auto& box = o.addComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  return box;
}

// The owner has no collider of its own, so several can stand on one spot without blocking each
// other's ray.
GroundShadow& addOwner(const Vec3& at) {
  GameObject& o = GameObject::create("Owner");
  o.transform().setPosition(at);
  return o.addComponent<GroundShadow>();
}

class GroundShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.addSystem<PhysicsWorld>();
    addBlock({0, -0.5f, 0}, {20, 1, 20});  // flat ground, its top at 0
  }
  Engine engine;
};

TEST_F(GroundShadowTest, LiesOnTheGroundBelowFadingWithHeightAndGoesWithNothingInReach) {
  struct Case {
    const char* what;
    Vec3 owner;
    bool shown;
    float share;  // of the full opacity
  };
  // Opacity falls evenly with height: 1.5 up is half the reach and gives half the opacity, which
  // puts 3.2 just out of reach. The sunken owner still finds the ground above its feet, so the
  // search has to begin higher than they are, and the opacity stays at its full value.
  const Case cases[] = {{"standing", {1, 0, 1}, true, 1.0f},
                        {"sunk a little into the ground", {1, -0.2f, 1}, true, 1.0f},
                        {"jumping, half the reach up", {1, 1.5f, 1}, true, 0.5f},
                        {"beyond the reach", {1, 3.2f, 1}, false, 0.0f},
                        {"over no ground", {50, 0, 0}, false, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GroundShadow& shadow = addOwner(c.owner);
    shadow.place();
    const BlobShadow& blob = *shadow.blob();
    EXPECT_EQ(blob.shown(), c.shown);
    // A hidden blob has no place or strength worth checking.
    if (!c.shown) continue;
    // The ground's top is at 0, so the height of the blob is just its lift off the surface.
    EXPECT_NEAR(blob.point().y, GroundShadow::kDressingHeight, 1e-3f);
    EXPECT_NEAR(blob.point().x, c.owner.x, 1e-3f);
    EXPECT_NEAR(blob.normal().y, 1.0f, 1e-4f);
    EXPECT_NEAR(blob.opacity(), shadow.opacity * c.share, 1e-3f);
    EXPECT_GE(blob.radius(), shadow.radius);
  }
}

TEST_F(GroundShadowTest, LiesAcrossASlope) {
  const BoxCollider& slope = addBlock({8, 0, 0}, {4, 1, 4}, {0, 0, 20});
  GroundShadow& shadow = addOwner({8.3f, 0.6f, 0.2f});
  shadow.place();
  const BlobShadow& blob = *shadow.blob();
  ASSERT_TRUE(blob.shown());
  const Transform& t = slope.transform();
  EXPECT_LT(glm::distance(blob.normal(), t.up()), 1e-3f);
  // Takes the lift back off along the slope's own up direction, leaving the point the ray hit.
  const Vec3 onSlope = blob.point() - t.up() * GroundShadow::kDressingHeight;
  // {0, 0.5, 0} is the middle of the block's top face in its own space, so the dot product is the
  // distance from that face's plane.
  EXPECT_NEAR(glm::dot(onSlope - t.transformPoint({0, 0.5f, 0}), t.up()), 0.0f, 1e-3f);
  // Unchanged x and z show that the ray went straight down and not along the slope's normal.
  EXPECT_NEAR(onSlope.x, 8.3f, 1e-3f);
  EXPECT_NEAR(onSlope.z, 0.2f, 1e-3f);
}

TEST_F(GroundShadowTest, LooksPastTheOwnersOwnCollidersAndTriggers) {
  GroundShadow& shadow = addOwner({2, 0, 2});
  GameObject& zone = GameObject::create("HitZone", &shadow.transform());
  // This box spans heights 0 to 0.4 and the trigger below spans 0.1 to 0.2. Both lie above the
  // ground, so stopping at either would lift the blob off 0.
  zone.transform().setLocalPosition({0, 0.2f, 0});
  zone.addComponent<BoxCollider>().size = Vec3(0.4f);
  addBlock({2, 0.15f, 2}, {2, 0.1f, 2}, Vec3(0), true);
  shadow.place();
  ASSERT_TRUE(shadow.blob()->shown());
  EXPECT_NEAR(shadow.blob()->point().y, GroundShadow::kDressingHeight, 1e-3f);
}

TEST_F(GroundShadowTest, CastsNoRayWithoutARenderer) {
  GroundShadow& shadow = addOwner({1, 0, 1});
  // Runs whole frames instead of calling place(): the ground is within reach here, so the blob can
  // only stay hidden because the frame skipped the ray.
  engine.runFrames(2, 1.0f / 60.0f);
  EXPECT_FALSE(shadow.blob()->shown());
}

class GroundShadowPresetTest : public gltest::GlTest {};

TEST_F(GroundShadowPresetTest, LowAndTheBatterySaverHideEveryBlobMediumAndHighShowThemLive) {
  engine.setPrefs(makeMemoryPreferenceStore());
  engine.addSystem<PhysicsWorld>();
  engine.addSystem<game::GraphicsQuality>(engine).apply();
  GameObject& eye = engine.createObject("Camera");
  eye.transform().setPosition({0, 4, -4});
  // Looks at the origin, midway between the two owners, to have both blobs in view for the drawn
  // count.
  eye.transform().lookAt(Vec3(0));
  eye.addComponent<Camera>();
  addBlock({0, -0.5f, 0}, {20, 1, 20});
  const BlobShadow& left = *addOwner({-1, 0, 0}).blob();
  const BlobShadow& right = *addOwner({1, 0, 0}).blob();

  struct Step {
    const char* what;
    void (*change)();
    bool shown;
  };
  // The steps build on one another: the saver is switched on while HIGH is chosen, so it must
  // override a preset that shows blobs, and the reset then clears both.
  const Step steps[] = {
      {"MEDIUM, the default", [] {}, true},
      {"LOW", [] { game::setQualityPreset(game::QualityPreset::LOW); }, false},
      {"HIGH", [] { game::setQualityPreset(game::QualityPreset::HIGH); }, true},
      {"the battery saver", [] { game::setBatterySaver(true); }, false},
      {"the saver off, MEDIUM", [] { game::resetGraphicsSettings(); }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    frame();
    EXPECT_EQ(left.shown(), s.shown);
    EXPECT_EQ(right.shown(), s.shown);
    // Counts what was really drawn, as the flags alone would not prove that the renderer followed.
    EXPECT_EQ(render->stats().blobs, s.shown ? 2 : 0);
  }
}

}  // namespace
