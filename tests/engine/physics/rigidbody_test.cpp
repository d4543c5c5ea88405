// Rigid bodies: gravity, resting, kinematic following, forces in each mode and the explosion push.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Each test builds its own small scene, advances it in fixed steps of 0.02 s and compares
// positions, velocities or ray hits with values worked out by hand. Settings, forces and transform
// edits are made between steps and take effect in the next one, so nearly every check sits behind
// a step. The helper here makes a body without gravity or spin damping, leaving the push under
// test as the only influence. Later tests cover how colliders join and leave a body through the
// transform hierarchy, and how sleeping bodies wake.
class RigidbodyTest : public PhysicsTest {
 protected:
  /// A free-floating unit cube of the given mass.
  Rigidbody& floating(float mass, const Vec3& at = {0, 0, 0}) {
    Rigidbody& rb = box("Cube", at, {1, 1, 1}).gameObject().addComponent<Rigidbody>();
    rb.mass = mass;
    rb.useGravity = false;
    rb.angularDrag = 0;
    return rb;
  }
};

TEST_F(RigidbodyTest, FallsOntoFloorAndRests) {
  floor();
  Rigidbody& rb = ball("Ball", {0, 3, 0}, 0.5f);
  // After 0.2 s of free fall the speed is about 0.2 * 9.81 = 1.96 and the drop about 0.2, so the
  // ball is still far above the floor.
  step(10);
  EXPECT_LT(rb.velocity().y, -1.0f) << "falling";
  EXPECT_LT(rb.transform().position().y, 3.0f) << "the transform follows the body";
  // The fall of 2.5 units takes about 0.7 s, so these three seconds leave time to settle. The
  // centre then rests one radius, 0.5, above the floor.
  step(150);
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, WithoutGravityItKeepsItsVelocity) {
  Rigidbody& rb = floating(1);
  rb.setVelocity({1, 0, 0});
  step(50);  // one second
  EXPECT_NEAR(rb.transform().position().x, 1.0f, 0.01f);
  EXPECT_NEAR(rb.transform().position().y, 0.0f, 1e-4f);
  rb.useGravity = true;
  step(50);
  EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f) << "a field change is picked up at the next step";
}

TEST_F(RigidbodyTest, GravitySettingAppliesToEveryBody) {
  // There is no floor here, so the ball falls freely for the whole second and its speed equals the
  // gravity setting.
  Rigidbody& rb = ball("Ball", {0, 0, 0});
  Physics::setGravity({0, -2, 0});
  EXPECT_EQ(Physics::gravity(), Vec3(0, -2, 0));
  step(50);
  EXPECT_NEAR(rb.velocity().y, -2.0f, 0.01f);
}

// The expected speeds are 0.1, 0.2, 5 and 10: only Force and Impulse divide by the mass, and only
// Force and Acceleration multiply by the step time.
TEST_F(RigidbodyTest, ForceModesScaleByMassAndTimeAsNamed) {
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one step, for a push of 10 on a 2 kg body
  } cases[] = {{ForceMode::Force, 10.0f / 2 * kDt},
               {ForceMode::Acceleration, 10.0f * kDt},
               {ForceMode::Impulse, 10.0f / 2},
               {ForceMode::VelocityChange, 10.0f}};
  for (const Case& c : cases) {
    // Bodies of earlier cases stay in the scene, so each mode gets its own place along Z, 10 units
    // apart, where the cubes cannot touch as they drift along X.
    Rigidbody& rb = floating(2, {0, 0, 10.0f * float(c.mode)});
    // Field changes are picked up at a step, so one runs first to have the mass of 2 in place
    // before the push.
    step();
    rb.addForce({10, 0, 0}, c.mode);
    step();
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f) << int(c.mode);
    // No new push is made before this step. A Force that lingered would raise 0.1 to 0.2 here.
    step();
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f) << "forces last one step: " << int(c.mode);
  }
}

TEST_F(RigidbodyTest, RelativeForceAndTorqueUseTheBodysAxes) {
  Rigidbody& rb = floating(1);
  rb.transform().setEulerAngles({0, 90, 0});  // forward now points along +X
  step();
  rb.addRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  rb.addRelativeTorque({2, 0, 0}, ForceMode::VelocityChange);  // about the body's right axis: world -Z
  step();
  EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-3f);
  EXPECT_NEAR(rb.velocity().z, 0.0f, 1e-3f);
  EXPECT_NEAR(rb.angularVelocity().z, -2.0f, 1e-2f);
}

TEST_F(RigidbodyTest, ForceAtAPointOffCentrePushesAndSpins) {
  Rigidbody& rb = floating(1);
  step();
  // The lever arm (0.5, 0, 0) crossed with the impulse (0, 0, 1) gives (0, -0.5, 0), hence the
  // spin about -Y. The linear part is the full impulse over the mass, 1.
  rb.addForceAtPosition({0, 0, 1}, {0.5f, 0, 0}, ForceMode::Impulse);
  step();
  EXPECT_NEAR(rb.velocity().z, 1.0f, 1e-3f);
  EXPECT_LT(rb.angularVelocity().y, -0.1f) << "a push on the right side turns it about -Y";
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
  Rigidbody& paddle = box("Paddle", {0, 0, 0}, {1, 2, 2}).gameObject().addComponent<Rigidbody>();
  paddle.isKinematic = true;
  // The cube's near face is at x = 1 and the paddle's front at 0.5, so the paddle closes a gap of
  // 0.5 in five moves before it starts to push.
  Rigidbody& hit = floating(1, {1.5f, 0, 0});
  step();
  for (int i = 0; i < 25; ++i) {
    // Moving 0.1 per step amounts to 5 units a second. After 25 moves the paddle's front is at x =
    // 3, so a cube centre beyond 3 has been moved well away from its start at 1.5.
    paddle.transform().translate({0.1f, 0, 0});
    step();
  }
  EXPECT_NEAR(paddle.transform().position().x, 2.5f, 1e-4f) << "gravity and contacts leave it alone";
  EXPECT_NEAR(paddle.transform().position().y, 0.0f, 1e-4f);
  EXPECT_GT(hit.transform().position().x, 3.0f) << "pushed ahead of the paddle";
  paddle.addForce({100, 0, 0}, ForceMode::VelocityChange);
  step();
  EXPECT_NEAR(paddle.transform().position().x, 2.5f, 1e-4f) << "forces do not move kinematic bodies";
}

TEST_F(RigidbodyTest, TeleportingADynamicBodyMovesItThere) {
  Rigidbody& rb = floating(1);
  rb.setVelocity({1, 0, 0});
  step();
  // Writing the transform of a dynamic body moves the body itself at the next step. That step also
  // applies the old velocity, so x ends at 5 + 1 * 0.02 = 5.02.
  rb.transform().setPosition({5, 5, 5});
  step();
  EXPECT_NEAR(rb.transform().position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(rb.transform().position().x, 5.0f + kDt, 1e-3f) << "keeps its velocity";
}

TEST_F(RigidbodyTest, DragSlowsItDown) {
  Rigidbody& rb = floating(1);
  rb.drag = 1;
  rb.setVelocity({10, 0, 0});
  step(50);
  // With drag d a step keeps 1 / (1 + d dt) of the speed.
  EXPECT_NEAR(rb.velocity().x, 10.0f * std::pow(1.0f / (1.0f + kDt), 50.0f), 0.05f);
}

TEST_F(RigidbodyTest, ExplosionPushesUpAndAwayAndFallsOffWithDistance) {
  Rigidbody& nearBody = floating(1, {2, 0, 0});
  Rigidbody& farBody = floating(1, {-4, 0, 0});
  // The cube's centre is 7 from the blast and its nearest face 6.5, so it lies outside the radius
  // of 6 by either measure.
  Rigidbody& outside = floating(1, {0, 0, 7});
  step();
  for (Rigidbody* rb : {&nearBody, &farBody, &outside})
    rb->addExplosionForce(10, {0, 0, 0}, 6, 3, ForceMode::Impulse);
  step();
  // With a mass of 1 the impulse equals the speed gained. The near cube gets 10 * (1 - 1.5 / 6) =
  // 7.5 and the far one, whose surface is 3.5 away, about 4.2. The upward modifier tilts the push
  // without adding to its length.
  Vec3 vn = nearBody.velocity(), vf = farBody.velocity();
  EXPECT_GT(vn.x, 0.0f);
  EXPECT_GT(vn.y, 0.0f) << "the upward modifier lifts";
  EXPECT_LT(vf.x, 0.0f);
  EXPECT_GT(vf.y, 0.0f);
  EXPECT_GT(glm::length(vn), glm::length(vf)) << "nearer is pushed harder";
  // Reach is measured to the body's surface: 1.5 from the blast for the near cube.
  EXPECT_NEAR(glm::length(vn), 10.0f * (1.0f - 1.5f / 6.0f), 1e-2f);
  EXPECT_EQ(outside.velocity(), Vec3(0.0f)) << "beyond the radius";
}

// The spheres have no Rigidbody of their own, so both belong to the one on the root. They sit at x
// = 1 and x = 3, which puts the centre of mass at 2 while the root stays at the origin.
TEST_F(RigidbodyTest, ChildCollidersMoveWithTheBodyAndItsCentreOfMass) {
  GameObject& root = GameObject::create("Dumbbell");
  Rigidbody& rb = root.addComponent<Rigidbody>();
  rb.useGravity = false;
  for (float x : {-1.0f, 1.0f}) {
    GameObject& end = GameObject::create("End", &root.transform());
    end.transform().setLocalPosition({x + 2, 0, 0});  // both ends right of the object's origin
    end.addComponent<SphereCollider>().radius = 0.5f;
  }
  step();
  EXPECT_NEAR(rb.worldCenterOfMass().x, 2.0f, 1e-4f);
  rb.setVelocity({0, 1, 0});
  step(50);
  RaycastHit hit;
  // After one second at speed 1 the right sphere is centred on (3, 1, 0). A ray from z = -5 meets
  // its surface at -0.5, a distance of 4.5, which shows that the child collider travelled with the
  // body.
  ASSERT_TRUE(Physics::raycast({3, 1, -5}, {0, 0, 1}, 10, hit));
  EXPECT_EQ(hit.rigidbody.get(), &rb);
  EXPECT_NEAR(hit.distance, 4.5f, 5e-3f);
}

TEST_F(RigidbodyTest, ColliderReparentedOntoOrOffABodyChangesOwnerAtTheNextStep) {
  Rigidbody& rb = floating(1.0f);
  BoxCollider& plate = box("Plate", {0, 0, 3}, {1, 1, 0.2f});
  step();
  plate.transform().setParent(&rb.transform());
  step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 10}, {0, 0, -1}, 20, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Plate");
  EXPECT_EQ(hit.rigidbody.get(), &rb) << "the plate is a part of the body now";
  // The cube has volume 1 at z = 0 and the plate 0.2 at z = 3, so the centre is 0.2 * 3 / 1.2 =
  // 0.5.
  EXPECT_NEAR(rb.worldCenterOfMass().z, 0.6f / 1.2f, 1e-3f) << "volume-weighted with the plate";

  plate.transform().setParent(nullptr);
  // The body climbs one unit in the next ten steps, which takes the cube out of the ray's path at
  // y = 0. Only a plate left behind can then be hit.
  rb.setVelocity({0, 5, 0});
  step(10);
  EXPECT_NEAR(rb.worldCenterOfMass().z, 0.0f, 1e-3f) << "the body let go of the plate";
  ASSERT_TRUE(Physics::raycast({0, 0, 10}, {0, 0, -1}, 20, hit)) << "the plate stayed where it was left";
  EXPECT_EQ(hit.gameObject()->name(), "Plate");
  EXPECT_EQ(hit.rigidbody.get(), nullptr);
}

TEST_F(RigidbodyTest, TriggerReparentedOffABodyThatIsThenDestroyedIsHitWithoutIt) {
  Rigidbody& rb = floating(1.0f);
  GameObject& zone = GameObject::create("Zone", &rb.transform());
  zone.transform().setLocalPosition({0, 0, 3});
  zone.addComponent<BoxCollider>().isTrigger = true;  // triggers stand apart from the body's compound
  step();
  zone.transform().setParent(nullptr);
  // The new parent and the destruction both fall between two steps, so the next step has to cope
  // with the two changes together.
  GameObject::destroy(rb.gameObject());
  step();
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 10}, {0, 0, -1}, 20, hit));
  EXPECT_EQ(hit.gameObject(), &zone);
  EXPECT_EQ(hit.rigidbody.get(), nullptr) << "the hit names no body, least of all the destroyed one";
}

TEST_F(RigidbodyTest, BodyReparentedUnderAMovingBodyKeepsItsOwnMotion) {
  Rigidbody& still = floating(1.0f, {0, 0, 0});
  Rigidbody& moving = floating(1.0f, {5, 0, 0});
  moving.setVelocity({0, 5, 0});
  step();
  // In ten steps the parent climbs about one unit, so a child that were carried along would end
  // near y = 1 rather than 0.
  still.transform().setParent(&moving.transform());
  step(10);
  EXPECT_NEAR(still.transform().position().y, 0.0f, 1e-3f) << "a dynamic body is not carried by its parent";
  EXPECT_GT(moving.transform().position().y, 0.9f);
}

TEST_F(RigidbodyTest, RemovingTheFloorWakesTheBodiesOnIt) {
  BoxCollider& f = floor();
  Rigidbody& rb = ball("Ball", {0, 0.5f, 0});
  step(200);
  // The body must really be asleep here, or the later check for waking would prove nothing.
  ASSERT_TRUE(rb.isSleeping());
  f.gameObject().setActive(false);
  // Free fall for 0.2 s drops the ball about 0.2, from 0.5 to roughly 0.3. A body that stayed
  // asleep would still be at 0.5.
  step(10);
  EXPECT_FALSE(rb.isSleeping());
  EXPECT_LT(rb.transform().position().y, 0.4f);
}

}  // namespace
}  // namespace physics_test
