// Ray casts and sphere overlaps: nearest hit, triggers, layer masks, bodies and moved colliders.
#include <algorithm>
#include <cmath>
#include <memory>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Builds scenes of named colliders, casts rays or overlaps spheres through the static Physics
// calls, and checks the names, distances and normals that come back. Many rays start at the origin
// and run along +Z, so the expected distance is simply the z of the collider's near face. Most
// scenes are queried straight after being built, with no step in between, because queries must see
// the current state of the objects. Where a hit is expected, an assertion on the result comes
// before the hit is read, as a miss leaves no object to name.
class QueriesTest : public PhysicsTest {};

// Both boxes are 1 deep, so their near faces lie half a unit before their centres, at 4.5 and 9.5.
// The ray starts at z = 0, which makes the hit point's z equal to the distance.
TEST_F(QueriesTest, RayThroughTriggerHitsItUnlessTriggersAreIgnored) {
  box("Trigger", {0, 0, 5}, {2, 2, 1}, true);
  box("Wall", {0, 0, 10}, {2, 2, 1});
  struct Case {
    QueryTriggers triggers;
    const char* expected;
    float distance;
  } cases[] = {{QueryTriggers::Collide, "Trigger", 4.5f}, {QueryTriggers::Ignore, "Wall", 9.5f}};
  for (const Case& c : cases) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit, kAllLayers, c.triggers)) << c.expected;
    EXPECT_EQ(hit.gameObject()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  }
}

// Near stands in front of Far, so finding Far with only layer 9 in the mask shows that a filtered
// collider doesn't block the ray.
TEST_F(QueriesTest, LayerMaskSkipsCollidersOnOtherLayers) {
  box("Near", {0, 0, 3}, {2, 2, 1}).gameObject().setLayer(8);
  box("Far", {0, 0, 6}, {2, 2, 1}).gameObject().setLayer(9);
  struct Case {
    LayerMask mask;
    const char* expected;  // null: no hit
  } cases[] = {{kAllLayers, "Near"}, {Layers::bit(9), "Far"}, {Layers::bit(8) | Layers::bit(9), "Near"},
               {Layers::bit(0), nullptr}};
  for (const Case& c : cases) {
    RaycastHit hit;
    bool got = Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit, c.mask);
    ASSERT_EQ(got, c.expected != nullptr) << "mask " << c.mask;
    if (got) {
      EXPECT_EQ(hit.gameObject()->name(), c.expected);
    }
  }
}

// The first ray starts at the centre of Head and must pass out through it to the ceiling at y =
// 2.9. The second starts at the centre of Body and meets Head from outside, at y = -0.5, so a
// collider is skipped only when the origin is in it.
TEST_F(QueriesTest, RayStartingInsideAColliderDoesNotHitIt) {
  sphere("Head", {0, 0, 0}, 0.5f);
  box("Body", {0, -2, 0}, {1, 1, 1});
  box("Ceiling", {0, 3, 0}, {4, 0.2f, 4});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 1, 0}, 10, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Ceiling");
  ASSERT_TRUE(Physics::raycast({0, -2, 0}, {0, 1, 0}, 10, hit)) << "from inside the body";
  EXPECT_EQ(hit.gameObject()->name(), "Head");
}

TEST_F(QueriesTest, RaysFromInsideCrowdedCapsulesSkipOnlyTheCapsulesAroundTheirOrigin) {
  // Capsules 1 m apart, r 0.5 and 2 m tall, their feet at y = 0: the first two overlap at x = 0.45.
  CharacterController& a = controller({0, 0, 0}, 2.0f, 0.5f);
  // A covers x from -0.5 to 0.5 at mid height, B from 0.4 to 1.4 and C from 2.5 to 3.5. An origin
  // at x = 0 is therefore in A alone, and one at 0.45 in both A and B.
  CharacterController& b = controller({0.9f, 0, 0}, 2.0f, 0.5f);
  CharacterController& c = controller({3, 0, 0}, 2.0f, 0.5f);
  a.gameObject().setName("A");
  b.gameObject().setName("B");
  c.gameObject().setName("C");
  struct Case {
    Vec3 origin;
    Vec3 direction;
    const char* expected;  // null: no hit
  } cases[] = {
      {{0, 1, 0}, {1, 0, 0}, "B"},       // from A's middle, toward its neighbours
      {{0.45f, 1, 0}, {1, 0, 0}, "C"},   // inside both A and B
      {{0.45f, 1, 0}, {-1, 0, 0}, nullptr},
      // Inside B's bounding box but not B's rounded top: B is still in the way.
      {{0.5f, 1.95f, 0.45f}, {0.4f, -0.95f, -0.45f}, "B"},
  };
  // In the last case the centre of B's top cap is (0.9, 1.5, 0). The origin is off by (-0.4, 0.45,
  // 0.45), a length of about 0.75 against a radius of 0.5, so it is outside the capsule although
  // inside its box, and the ray aims at B's middle.
  for (const Case& k : cases) {
    RaycastHit hit;
    bool got = Physics::raycast(k.origin, k.direction, 10, hit);
    ASSERT_EQ(got, k.expected != nullptr) << k.origin.x << " " << k.origin.y;
    if (got) {
      EXPECT_EQ(hit.gameObject()->name(), k.expected);
    }
  }
  std::vector<std::string> names;
  // The list follows the same rule as the single cast: A and B both hold the origin and are left
  // out.
  for (const RaycastHit& h : Physics::raycastAll({0.45f, 1, 0}, {1, 0, 0}, 10)) names.push_back(h.gameObject()->name());
  EXPECT_EQ(names, std::vector<std::string>{"C"});
}

TEST_F(QueriesTest, MeshesAreHitFromTheFrontOnly) {
  auto ground = std::make_shared<TriangleMesh>();
  ground->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  // The winding decides the front. For the first triangle the edges from vertex 0 are (0, 0, 10)
  // and (10, 0, 10), and their cross product is (0, 100, 0), pointing up.
  ground->indices = {0, 1, 2, 0, 2, 3};  // facing up
  GameObject::create("Ground").addComponent<MeshCollider>().mesh = ground;
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({1, 3, 1}, {0, -1, 0}, 10, hit));
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_FALSE(Physics::raycast({1, -3, 1}, {0, 1, 0}, 10)) << "from below";
}

// The wall's near face is at 9.5, so a reach of 9.0 falls short and 9.6 just gets there. A zero
// direction, a negative reach and a NaN component must each give a plain false.
TEST_F(QueriesTest, ShortRayStopsAtMaxDistanceAndBadRaysHitNothing) {
  box("Wall", {0, 0, 10}, {2, 2, 1});
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 9.0f));
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 5}, 9.6f)) << "direction need not be unit length";
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1})) << "endless by default";
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, 100));
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, -1));
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, std::nanf(""), 1}, 100));
}

// Floats near 399.5 are about 0.00003 apart, so a tolerance of 0.001 leaves little room for error
// brought in by the length of the ray.
TEST_F(QueriesTest, EndlessRayKeepsAnAccurateHitPoint) {
  box("Far", {0, 0, 400}, {4, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, kInfinity, hit));
  EXPECT_NEAR(hit.distance, 399.5f, 1e-3f);
}

TEST_F(QueriesTest, HitOnAPartOfABodyReportsThePartAndTheBody) {
  GameObject& enemy = GameObject::create("Enemy");
  enemy.transform().setPosition({0, 0, 5});
  Rigidbody& rb = enemy.addComponent<Rigidbody>();
  rb.isKinematic = true;
  GameObject& head = GameObject::create("Head", &enemy.transform());
  head.transform().setLocalPosition({0, 1, 0});
  head.setLayer(10);
  // The head spans y from 0.6 to 1.4 and has no body of its own; the hit must report the parent's
  // Rigidbody.
  head.addComponent<SphereCollider>().radius = 0.4f;
  enemy.addComponent<BoxCollider>().size = {1, 2, 1};  // reaches up to y = 1, into the head
  // Both rays that hit the head pass 0.2 above or below its centre. Half the chord there is
  // sqrt(0.16 - 0.04), about 0.346, which puts the entry at about 4.654.
  const float headDistance = 5.0f - std::sqrt(0.4f * 0.4f - 0.2f * 0.2f);

  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 1.2f, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Head");
  EXPECT_EQ(hit.rigidbody.get(), &rb);
  EXPECT_NEAR(hit.distance, headDistance, 5e-3f);  // Bullet's fast ray-versus-round-shape test
  ASSERT_TRUE(Physics::raycast({0, 0.8f, 0}, {0, 0, 1}, 100, hit, Layers::bit(10)));
  EXPECT_EQ(hit.gameObject()->name(), "Head") << "the body's box in front is on another layer";
  EXPECT_NEAR(hit.distance, headDistance, 5e-3f);
  // Without the mask the box's front at 4.5 comes before the head's 4.654, so the same ray now
  // names Enemy.
  ASSERT_TRUE(Physics::raycast({0, 0.8f, 0}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.gameObject()->name(), "Enemy");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// The boxes are created out of order, so the sorted names can't come from the order of creation.
// The near faces are at 2.5, 5.5 and 8.5, with the mesh behind them at 12.
TEST_F(QueriesTest, RaycastAllListsEachColliderOnceNearestFirst) {
  box("C", {0, 0, 9}, {2, 2, 1});
  box("A", {0, 0, 3}, {2, 2, 1}, true);
  box("B", {0, 0, 6}, {2, 2, 1});
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}, {-1, -1, 0.5f}, {1, -1, 0.5f}, {0, 1, 0.5f}};
  // Both triangles are wound to face -Z, and the ray crosses them at z = 12 and 12.5. The mesh
  // must still appear once, with the nearer distance.
  mesh->indices = {0, 2, 1, 3, 5, 4};  // two parallel triangles of one mesh, facing the ray
  GameObject& m = GameObject::create("Mesh");
  m.transform().setPosition({0, 0, 12});
  m.addComponent<MeshCollider>().mesh = mesh;

  std::vector<std::string> names;
  std::vector<float> distances;
  for (const RaycastHit& h : Physics::raycastAll({0, 0, 0}, {0, 0, 1})) {
    names.push_back(h.gameObject()->name());
    distances.push_back(h.distance);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "Mesh"}));
  ASSERT_EQ(distances.size(), 4u);
  EXPECT_NEAR(distances[3], 12.0f, 1e-3f) << "the mesh at its nearest triangle";
  // Only A is a trigger, so three of the four remain.
  EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Ignore).size(), 3u);
}

TEST_F(QueriesTest, OverlapSphereReturnsEveryColliderInReachOnce) {
  GameObject& crate = GameObject::create("Crate");
  crate.transform().setPosition({1, 0, 0});
  crate.addComponent<Rigidbody>().useGravity = false;
  crate.addComponent<BoxCollider>();
  // Lid hangs on Crate's body but has its own collider, so the two must be listed separately.
  GameObject& lid = GameObject::create("Lid", &crate.transform());
  lid.transform().setLocalPosition({0, 0.75f, 0});
  lid.addComponent<BoxCollider>().size = {1, 0.5f, 1};
  // The sphere's surface doesn't touch this box, so a test of surfaces alone would miss it.
  box("Inside", {0, 0, 0}, {0.2f, 0.2f, 0.2f});  // wholly inside the sphere
  box("Zone", {-1.5f, 0, 0}, {1, 1, 1}, true);
  box("Away", {10, 0, 0}, {1, 1, 1});
  box("Other layer", {0, 0, -1}, {1, 1, 1}).gameObject().setLayer(8);

  // Sorted by name, so the test doesn't depend on the order in which colliders are found.
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2)),
            (std::vector<std::string>{"Crate", "Inside", "Lid", "Other layer", "Zone"}));
  // The mask removes the box on layer 8, and ignoring triggers removes Zone.
  EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 2, Layers::bit(0), QueryTriggers::Ignore)),
            (std::vector<std::string>{"Crate", "Inside", "Lid"}));
  EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, -1).empty());
}

// Each change is followed at once by a query, with a step only after the destruction. The door is
// put back or switched on again between changes, so each miss has a single cause.
TEST_F(QueriesTest, QueriesSeeMovesAndSwitchesWithoutWaitingForAStep) {
  BoxCollider& door = box("Door", {0, 0, 5}, {2, 2, 1});
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100));
  door.transform().setPosition({10, 0, 5});
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100)) << "moved out of the way";
  door.transform().setPosition({0, 0, 5});
  door.gameObject().setActive(false);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100)) << "inactive";
  door.gameObject().setActive(true);
  door.setEnabled(false);
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100)) << "collider disabled";
  door.setEnabled(true);
  EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100));
  GameObject::destroy(door.gameObject());
  step();
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100)) << "destroyed";
}

// Covers a collider without a body and one on a kinematic body. They stand 10 apart in x, so
// neither ray can meet the other object once both are on layer 8.
TEST_F(QueriesTest, LayerChangesReachQueriesAtOnceAlsoWhilePaused) {
  BoxCollider& wall = box("Wall", {0, 0, 5}, {2, 2, 1});
  GameObject& enemy = GameObject::create("Enemy");
  enemy.transform().setPosition({10, 0, 5});
  enemy.addComponent<BoxCollider>().size = {1, 2, 1};
  enemy.addComponent<Rigidbody>().isKinematic = true;
  // Puts both objects through a running step on their old layer before time stops.
  step();
  engine.setTimeScale(0.0f);  // no physics step runs from here on
  const struct {
    GameObject* object;
    Vec3 origin;
  } cases[] = {{&wall.gameObject(), {0, 0, 0}}, {&enemy, {10, 0, 0}}};
  for (const auto& c : cases) {
    const std::string& name = c.object->name();
    EXPECT_FALSE(Physics::raycast(c.origin, {0, 0, 1}, 100, Layers::bit(8))) << name;
    c.object->setLayer(8);
    EXPECT_TRUE(Physics::raycast(c.origin, {0, 0, 1}, 100, Layers::bit(8))) << name << ": seen on its new layer";
    EXPECT_FALSE(Physics::raycast(c.origin, {0, 0, 1}, 100, Layers::bit(0))) << name << ": gone from the old one";
    // The sphere is centred 5 along the ray, in the middle of the object, and must find it alone.
    EXPECT_EQ(Physics::overlapSphere(c.origin + Vec3(0, 0, 5), 0.5f, Layers::bit(8)).size(), 1u) << name;
    // Further frames while paused must not bring the old layer back.
    step(2);
    EXPECT_TRUE(Physics::raycast(c.origin, {0, 0, 1}, 100, Layers::bit(8))) << name << ": and stays there";
  }
}

// The parent's scale of 2 applies to the offset and the radius alike: the centre lands at z = 10,
// the radius becomes 1, and the ray meets the sphere at 9.
TEST_F(QueriesTest, ScaledCollidersAreHitAtTheirScaledSize) {
  GameObject& parent = GameObject::create("Parent");
  parent.transform().setLocalScale({2, 2, 2});
  GameObject& child = GameObject::create("Child", &parent.transform());
  child.transform().setLocalPosition({0, 0, 5});  // at z = 10 in the world
  child.addComponent<SphereCollider>().radius = 0.5f;
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

// The fixture's engine still has its physics world, but queries go to the current engine and must
// come back empty there, even with a collider present.
TEST_F(QueriesTest, NoWorldMeansNoHits) {
  Engine bare;  // the newest engine is the current one, and it has no physics
  GameObject::create("Wall").addComponent<BoxCollider>();
  RaycastHit hit;
  EXPECT_FALSE(Physics::raycast({0, 0, -5}, {0, 0, 1}, 100, hit));
  EXPECT_TRUE(Physics::overlapSphere({0, 0, 0}, 3).empty());
}

}  // namespace
}  // namespace physics_test
