// The capsule controller: collide-and-slide, steps, slopes, landing, crouch head room, switching off,
// resting.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Drives a CharacterController through small worlds of boxes, meshes and bodies, and checks where
// it stops, which sides it reports as touched and whether it is grounded. A typical test builds
// the world, creates the controller at its feet position and calls walk, which makes one move and
// then one step per frame. Gravity is not added by move, so the caller supplies the downward part.
// Tests that compare slopes or kinds of wall create a separate engine per case, while the resting
// test spreads its cases over distant patches of ground.
class ControllerTest : public PhysicsTest {
 protected:
  /// Moves the controller every frame by `perFrame` plus a steady pull down, like a walking player.
  void walk(CharacterController& cc, const Vec3& perFrame, int frames) {
    for (int i = 0; i < frames; ++i) {
      // The pull of 0.1 keeps the capsule pressed to the ground, so it stays grounded and comes
      // down again after a step instead of walking on in the air.
      cc.move(perFrame + Vec3(0, -0.1f, 0));
      step();
    }
  }
  // The capsules here are centred half their height above the origin, so the position's y is the
  // height of the feet.
  float feet(const CharacterController& cc) const { return cc.transform().position().y; }
};

TEST_F(ControllerTest, WalksUpAStepAndStopsAtAWall) {
  floor();
  box("Step", {0, 0.1f, 3}, {4, 0.2f, 2});  // 0.2 high, from z = 2 to 4
  box("Wall", {0, 2, 6}, {4, 4, 1});        // face at z = 5.5
  CharacterController& cc = controller({0, 0, 0});
  // Thirty frames of 0.1 end at z = 3, the middle of the step.
  walk(cc, {0, 0, 0.1f}, 30);
  EXPECT_NEAR(feet(cc), 0.2f, 0.03f) << "on the step";
  EXPECT_TRUE(cc.isGrounded());
  // Forty more would reach z = 7, but the wall holds it at 5.5 - 0.5 = 5, which is a metre beyond
  // the end of the step, so the feet have room to come down.
  walk(cc, {0, 0, 0.1f}, 40);
  EXPECT_NEAR(cc.transform().position().z, 5.0f, 0.05f) << "radius 0.5 short of the wall";
  EXPECT_TRUE(cc.collisionFlags() & kCollisionSides);
  EXPECT_NEAR(feet(cc), 0.0f, 0.03f) << "and back on the floor past the step";
}

TEST_F(ControllerTest, StepTallerThanStepOffsetBlocks) {
  floor();
  box("Ledge", {0, 0.25f, 3}, {4, 0.5f, 2});  // 0.5 high, stepOffset is 0.3
  CharacterController& cc = controller({0, 0, 0});
  walk(cc, {0, 0, 0.1f}, 40);
  EXPECT_NEAR(feet(cc), 0.0f, 0.03f);
  // Unblocked, 40 frames would reach z = 4; the bound is the face of the ledge.
  EXPECT_LT(cc.transform().position().z, 2.0f);
}

TEST_F(ControllerTest, SlidesAlongAWallHitAtAnAngle) {
  floor();
  box("Wall", {0, 2, 3}, {20, 4, 1});
  CharacterController& cc = controller({0, 0, 0});
  walk(cc, {0.1f, 0, 0.1f}, 40);
  Vec3 p = cc.transform().position();
  // The wall's face is at 3 - 0.5 = 2.5, less the radius of 0.5. Both axes ask for 4 m, so x above
  // 3 shows that little besides the part into the wall is lost.
  EXPECT_NEAR(p.z, 2.0f, 0.05f);
  EXPECT_GT(p.x, 3.0f) << "kept going sideways";
}

TEST_F(ControllerTest, WalksUpGentleSlopesButNotSteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  } cases[] = {{30, true}, {60, false}};
  for (const Case& c : cases) {
    Engine local{EngineConfig{.fixedDeltaTime = kDt}};
    local.addSystem<PhysicsWorld>();
    floor();
    // A long ramp rising along +Z from z = 1.
    GameObject& ramp = GameObject::create("Ramp");
    float rad = glm::radians(c.degrees);
    // From the lower edge of the top face, the centre is half the length up the slope and half the
    // thickness below the surface. At 30 degrees y is 2.5 - 0.43 = 2.07, which puts that edge at
    // floor height and leaves no lip to climb.
    ramp.transform().setPosition({0, std::sin(rad) * 5 - std::cos(rad) * 0.5f, 1 + std::cos(rad) * 5});
    // A negative turn about x raises the +z end.
    ramp.transform().setEulerAngles({-c.degrees, 0, 0});
    ramp.addComponent<BoxCollider>().size = {6, 1, 10};
    CharacterController& cc = controller({0, 0, 0});
    for (int i = 0; i < 60; ++i) {
      cc.move({0, -0.1f, 0.1f});
      local.runFrame(kDt);
    }
    if (c.climbs) {
      EXPECT_GT(feet(cc), 1.0f) << c.degrees;
    } else {
      EXPECT_LT(feet(cc), 0.35f) << c.degrees << " degrees is above the slope limit";
    }
  }
}

TEST_F(ControllerTest, FallsAndLandsWithGroundedAfterEachMove) {
  floor();
  CharacterController& cc = controller({0, 2, 0});
  EXPECT_FALSE(cc.isGrounded());
  float vy = 0;
  int landedAt = -1;
  for (int i = 0; i < 100 && landedAt < 0; ++i) {
    vy -= 9.81f * kDt;
    cc.move({0, vy * kDt, 0});
    // Read between move and step, so the state has to come from the move itself, not from the
    // physics step after it.
    if (cc.isGrounded()) landedAt = i;
    step();
  }
  // Rules out both -1, no landing within 100 frames, and 0, a landing on the first move from 2 m
  // up.
  ASSERT_GT(landedAt, 0);
  EXPECT_NEAR(feet(cc), 0.0f, 0.03f);
  EXPECT_TRUE(cc.collisionFlags() & kCollisionBelow);
  cc.move({0, 0.5f, 0});  // a jump
  EXPECT_FALSE(cc.isGrounded());
  EXPECT_NEAR(cc.velocity().y, 0.5f / kDt, 0.5f) << "velocity is the move per second of frame";
  cc.move({0, 0, 0});
  EXPECT_FALSE(cc.isGrounded()) << "still in the air";
}

TEST_F(ControllerTest, JumpUnderACeilingReportsAbove) {
  floor();
  box("Ceiling", {0, 2.5f, 0}, {4, 0.2f, 4});  // underside at 2.4
  CharacterController& cc = controller({0, 0, 0});
  cc.move({0, -0.1f, 0});
  EXPECT_TRUE(cc.isGrounded());
  // The capsule is 2 high, so under a ceiling at 2.4 a move of 1 can rise by 0.4.
  uint32_t flags = cc.move({0, 1, 0});
  EXPECT_TRUE(flags & kCollisionAbove);
  EXPECT_NEAR(feet(cc), 0.4f, 0.03f) << "stopped by the ceiling";
}

TEST_F(ControllerTest, CannotStandUpUnderALowCeiling) {
  floor();
  box("Duct", {0, 1.75f, 3}, {4, 0.5f, 4});  // underside at 1.5, from z = 1 to 5
  CharacterController& cc = controller({0, 0, 0});
  // Height and centre must change together: a centre at half the height keeps the bottom of the
  // capsule at the origin, so the feet stay where they are.
  auto crouch = [&](bool down) {
    float h = down ? 1.0f : 2.0f;
    cc.height = h;
    cc.center = {0, h * 0.5f, 0};
  };
  crouch(true);
  walk(cc, {0, 0, 0.1f}, 30);
  ASSERT_NEAR(cc.transform().position().z, 3.0f, 0.05f) << "crouched under the duct";
  // Standing would reach up to 2.0, through the underside at 1.5, while a height of 1.2 still fits
  // below it.
  EXPECT_FALSE(cc.canResize(2.0f, {0, 1, 0}));
  EXPECT_TRUE(cc.canResize(1.2f, {0, 0.6f, 0}));
  crouch(false);
  // The fields ask for the standing size until this frame runs; without head room the crouched
  // values are written back, and the checks below read those.
  walk(cc, {0, 0, 0}, 1);
  EXPECT_FLOAT_EQ(cc.height, 1.0f) << "the capsule stayed crouched";
  EXPECT_FLOAT_EQ(cc.center.y, 0.5f);
  RaycastHit hit;
  // The ray starts just below the duct's underside, so the first thing beneath it is the top of
  // the capsule, at 1.0 while crouched.
  ASSERT_TRUE(Physics::raycast({0, 1.45f, 3}, {0, -1, 0}, 2, hit));
  EXPECT_LT(hit.point.y, 1.1f) << "the world sees the crouched capsule";
  walk(cc, {0, 0, 0.1f}, 30);
  // The duct ends at z = 5 and the radius is 0.5, so beyond 5.5 the whole capsule is clear of it.
  ASSERT_GT(cc.transform().position().z, 5.6f);
  EXPECT_TRUE(cc.canResize(2.0f, {0, 1, 0}));
  crouch(false);
  walk(cc, {0, 0, 0}, 1);
  EXPECT_FLOAT_EQ(cc.height, 2.0f) << "out in the open it stands up";
}

TEST_F(ControllerTest, DisabledControllerNeitherMovesNorBlocks) {
  floor();
  CharacterController& cc = controller({0, 0, 0});
  cc.setEnabled(false);
  EXPECT_EQ(cc.move({0, 0, 1}), kCollisionNone);
  EXPECT_EQ(cc.transform().position().z, 0.0f);
  EXPECT_FALSE(Physics::raycast({0, 1, -3}, {0, 0, 1}, 10)) << "rays pass where it stands";
  // Were the capsule still solid, the ball would come to rest on top of it, at about 2.3, rather
  // than on the floor at 0.3.
  Rigidbody& rb = ball("Crate", {0, 3, 0}, 0.3f);
  step(60);
  EXPECT_LT(rb.transform().position().y, 0.5f) << "fell through where the capsule is";
  cc.setEnabled(true);
  // Cast at 1.5, well above the ball now lying at the same spot, so that a hit can come from the
  // capsule alone.
  EXPECT_TRUE(Physics::raycast({0, 1.5f, -3}, {0, 0, 1}, 10));
}

TEST_F(ControllerTest, OneLongMoveStopsAtWhatLiesBeyondWhereItStarted) {
  // Ground and walls of each kind of shape, met in a single 3 m move from 1.5 m away, so only the
  // sweep's far end reaches them.
  auto quad = [](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    auto m = std::make_shared<TriangleMesh>();
    m->vertices = {a, b, c, d};
    // Both triangles keep the order of the corners, so that order decides which way the quad
    // faces.
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
  };
  enum class Wall { Box, BodyPart, Mesh };
  for (Wall kind : {Wall::Box, Wall::BodyPart, Wall::Mesh}) {
    Engine local{EngineConfig{.fixedDeltaTime = kDt}};
    local.addSystem<PhysicsWorld>();
    GameObject::create("Ground").addComponent<MeshCollider>().mesh =
        quad({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10});
    if (kind == Wall::Box) box("Wall", {0, 2, 2.5f}, {6, 4, 1});  // face at z = 2
    if (kind == Wall::BodyPart) {
      GameObject& crate = GameObject::create("Crate");
      crate.transform().setPosition({0, 2, 2.5f});
      crate.addComponent<Rigidbody>().isKinematic = true;
      // The collider sits on a child without a body of its own, so it belongs to the crate's body;
      // its face is at z = 2 like the other walls.
      GameObject& side = GameObject::create("Side", &crate.transform());
      side.addComponent<BoxCollider>().size = {6, 4, 1};
    }
    if (kind == Wall::Mesh)
      GameObject::create("Wall").addComponent<MeshCollider>().mesh =
          quad({-3, 0, 2}, {-3, 4, 2}, {3, 4, 2}, {3, 0, 2});  // facing -z
    CharacterController& cc = controller({0, 0, 0});
    cc.move({0, -0.1f, 0});
    ASSERT_TRUE(cc.isGrounded()) << static_cast<int>(kind);
    // No frame is run on this engine, so the move has to find colliders that were only just
    // created. It asks for 3 m and gets 1.5, the wall at 2 less the radius.
    uint32_t flags = cc.move({0, -0.1f, 3});
    EXPECT_NEAR(cc.transform().position().z, 1.5f, 0.05f) << static_cast<int>(kind);
    EXPECT_TRUE(flags & kCollisionSides) << static_cast<int>(kind);
    EXPECT_TRUE(flags & kCollisionBelow) << static_cast<int>(kind);
    EXPECT_NEAR(feet(cc), 0.0f, 0.03f) << static_cast<int>(kind);
  }
}

TEST_F(ControllerTest, OtherControllersAndBodiesBlockIt) {
  floor();
  CharacterController& a = controller({0, 0, 0});
  CharacterController& b = controller({0, 0, 3});
  walk(a, {0, 0, 0.1f}, 40);
  EXPECT_NEAR(a.transform().position().z, 2.0f, 0.1f) << "two radii apart";
  EXPECT_NEAR(b.transform().position().z, 3.0f, 1e-4f) << "controllers are not pushed";
}

TEST_F(ControllerTest, ChildCollidersOfTheControllerNeitherBlockItNorLag) {
  floor();
  CharacterController& cc = controller({0, 0, 0});
  GameObject& hitbox = GameObject::create("Hitbox", &cc.transform());
  hitbox.transform().setLocalPosition({0, 1, 0.6f});  // overlaps the capsule and sits in front
  hitbox.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
  walk(cc, {0, 0, 0.1f}, 10);
  EXPECT_NEAR(cc.transform().position().z, 1.0f, 0.02f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 1, 5}, {0, 0, -1}, 10, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Hitbox");
  // The controller is at 1.0, the hitbox 0.6 ahead of it and half of its size is 0.25.
  EXPECT_NEAR(hit.point.z, 1.85f, 0.03f) << "the hitbox moved with the controller";
}

TEST_F(ControllerTest, ColliderReparentedUnderTheControllerStopsBlockingIt) {
  floor();
  CharacterController& cc = controller({0, 0, 0});
  BoxCollider& shield = box("Shield", {0, 1, 1.5f}, {0.5f, 0.5f, 0.5f});
  walk(cc, {0, 0, 0.1f}, 10);
  // The shield's near face is at 1.5 - 0.25 = 1.25, less the radius.
  ASSERT_NEAR(cc.transform().position().z, 0.75f, 0.05f) << "blocked by the shield in front";
  shield.transform().setParent(&cc.transform());
  // The first move here comes before another step, so it must already take the new parent into
  // account.
  walk(cc, {0, 0, 0.1f}, 10);
  EXPECT_NEAR(cc.transform().position().z, 1.75f, 0.05f) << "carried along, no longer in the way";
}


// A character left standing still stops being tested against the world until something it rests
// on, or it, changes; each change below must bring it back to life on its next move.
TEST_F(ControllerTest, ACharacterAtRestWakesWhenItsGroundOrItChanges) {
  struct Case {
    const char* what;
    std::function<void(BoxCollider& ground, CharacterController& cc, const Vec3& at)> change;
    // The ground is 1 high and centred at -0.5: moved to -0.6 its top is at -0.1, thinned to 0.6
    // its top is at -0.2. The -99 marks a fall with nothing below.
    float feetAfter;  // after a few more frames of standing still
  } cases[] = {
      {"nothing changes", [](BoxCollider&, CharacterController&, const Vec3&) {}, 0.0f},
      {"the ground sinks", [](BoxCollider& g, CharacterController&, const Vec3& at) { g.transform().setPosition(at + Vec3(0, -0.6f, 0)); }, -0.1f},
      {"the ground thins", [](BoxCollider& g, CharacterController&, const Vec3&) { g.size.y = 0.6f; }, -0.2f},
      {"the ground goes", [](BoxCollider& g, CharacterController&, const Vec3&) { g.setEnabled(false); }, -99.0f},
      {"it is put on a crate", [](BoxCollider&, CharacterController& cc, const Vec3& at) { cc.transform().setPosition(at + Vec3(3, 1.5f, 0)); }, 1.0f},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 at{x += 20.0f, 0, 0};  // each case on its own patch of ground
    BoxCollider& ground = box("Ground", at + Vec3(0, -0.5f, 0), {4, 1, 4});
    box("Crate", at + Vec3(3, 0.5f, 0), {1, 1, 1});
    CharacterController& cc = controller(at + Vec3(0, 0.01f, 0));
    // Starts 0.01 above the ground; the pull in walk sets it down and the remaining frames let it
    // come to rest.
    walk(cc, {0, 0, 0}, 10);
    ASSERT_TRUE(cc.isGrounded());
    c.change(ground, cc, at);
    // Changed collider fields apply at a step, so one is run before the first move that should
    // notice them.
    step();
    float vy = 0;
    for (int i = 0; i < 60; ++i) {
      // Fall speed builds up in the air and drops to zero on the ground, where the extra 0.002
      // below keeps the capsule in contact while barely moving it.
      vy = cc.isGrounded() ? 0.0f : vy - 9.81f * kDt;
      cc.move({0, std::min(vy * kDt, 0.0f) - 0.002f, 0});
      step();
    }
    if (c.feetAfter < -50.0f) EXPECT_LT(feet(cc), -5.0f) << "fell";
    else EXPECT_NEAR(feet(cc), c.feetAfter, 0.03f);
  }
}
}  // namespace
}  // namespace physics_test
