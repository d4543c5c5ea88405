// Collider geometry as the navigation bake and bounds users see it, and which colliders are static.
#include <memory>

#include "physics_fixture.h"

namespace physics_test {
namespace {

// Checks what colliders tell the rest of the engine: their world triangles, bounds, pose and
// whether they are static, and how mesh data and changed fields reach physics queries. Geometry is
// read straight from the collider, while raycasts show what the physics world holds. A change to
// an existing shape needs a step before a raycast can be expected to see it, so the tests run one
// in between.
class ColliderTest : public PhysicsTest {};

/// Every triangle faces away from `inside`, and the triangles' total area.
float checkOutward(const std::vector<Vec3>& tris, const Vec3& inside) {
  float area = 0;
  // Written as i + 2 < size because size() is unsigned: subtracting from an empty list would wrap
  // round to a huge count.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec3 n = glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]);
    Vec3 mid = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
    // Holds for convex shapes, where the middle of a face lies in the direction of its outward
    // normal as seen from a point inside.
    EXPECT_GT(glm::dot(n, mid - inside), 0.0f) << "triangle " << i / 3 << " faces in";
    // The cross product's length is twice the area of the triangle.
    area += glm::length(n) * 0.5f;
  }
  return area;
}

TEST_F(ColliderTest, WorldTrianglesFaceOutwardAndMatchTheBounds) {
  GameObject& o = GameObject::create("Shapes");
  o.transform().setPosition({5, 1, -2});
  o.transform().setEulerAngles({20, 45, 10});
  o.transform().setLocalScale({2, 1, 1});
  BoxCollider& box = o.addComponent<BoxCollider>();
  box.size = {1, 2, 3};
  // This offset puts one face of the box through the object's origin, so the origin is no inside
  // point; the pose of the shape is used for that below.
  box.center = {0.5f, 0, 0};
  SphereCollider& sphere = o.addComponent<SphereCollider>();
  sphere.radius = 0.5f;
  CapsuleCollider& capsule = o.addComponent<CapsuleCollider>();
  capsule.direction = 2;
  CharacterController& cc = controller({0, 0, 0});

  struct Case {
    const char* name;
    Collider* collider;
    // The scale makes the box 2 by 2 by 3, so its area is 2 * (4 + 6 + 6) = 32; a zero skips the
    // comparison.
    float area;  // of the exact shape, for the box; tessellations come in a little under
  } cases[] = {{"box", &box, 2 * (2 * 2 + 2 * 3 + 2 * 3)}, {"sphere", &sphere, 0}, {"capsule", &capsule, 0},
               {"controller", &cc, 0}};
  for (const Case& c : cases) {
    std::vector<Vec3> tris;
    c.collider->appendWorldTriangles(tris);
    ASSERT_FALSE(tris.empty()) << c.name;
    ASSERT_EQ(tris.size() % 3, 0u) << c.name;
    Vec3 p;
    Quat q;
    c.collider->shapePose(p, q);
    float area = checkOutward(tris, p);
    if (c.area > 0) {
      EXPECT_NEAR(area, c.area, 1e-3f) << c.name;
    }
    Bounds grown = c.collider->worldBounds();
    // Corners may lie exactly on the bounds, where rounding could put them just outside.
    grown.extents += Vec3(1e-4f);
    for (const Vec3& v : tris) EXPECT_TRUE(grown.contains(v)) << c.name;
  }
  EXPECT_NEAR(sphere.worldRadius(), 1.0f, 1e-6f) << "the largest axis of the scale";
}

TEST_F(ColliderTest, FloorTrianglesPointUp) {
  std::vector<Vec3> tris;
  floor().appendWorldTriangles(tris);
  int up = 0;
  for (size_t i = 0; i < tris.size(); i += 3) {
    Vec3 n = glm::normalize(glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i]));
    // Sides have a y near 0 and the underside -1, so this leaves the top face, which is two
    // triangles.
    if (n.y > 0.99f) {
      ++up;
      EXPECT_NEAR(tris[i].y, 0.0f, 1e-5f);
    }
  }
  EXPECT_EQ(up, 2);
}

TEST_F(ColliderTest, StaticMeansNoBodyOrControllerAbove) {
  BoxCollider& wall = box("Wall", {0, 0, 0}, {1, 1, 1});
  Rigidbody& crate = ball("Crate", {3, 0, 0});
  // The lid has no body of its own, so isStatic and attachedRigidbody must look up through its
  // parents.
  GameObject& lid = GameObject::create("Lid", &crate.transform());
  BoxCollider& lidBox = lid.addComponent<BoxCollider>();
  CharacterController& cc = controller({6, 0, 0});
  GameObject& hat = GameObject::create("Hat", &cc.transform());
  SphereCollider& hatBall = hat.addComponent<SphereCollider>();
  MeshCollider& mesh = GameObject::create("Level").addComponent<MeshCollider>();

  EXPECT_TRUE(wall.isStatic());
  EXPECT_TRUE(mesh.isStatic());
  EXPECT_FALSE(crate.getComponent<Collider>()->isStatic());
  EXPECT_FALSE(lidBox.isStatic());
  EXPECT_EQ(lidBox.attachedRigidbody(), &crate);
  EXPECT_FALSE(cc.isStatic());
  EXPECT_FALSE(hatBall.isStatic());
  EXPECT_EQ(wall.attachedRigidbody(), nullptr);
}

TEST_F(ColliderTest, BadMeshIsSkippedWithAWarningAndGoodOnesAreShared) {
  struct Case {
    const char* what;
    std::vector<Vec3> vertices;
    std::vector<uint32_t> indices;
  } bad[] = {{"no triangles", {{0, 0, 0}}, {}},
             {"index past the end", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}},
             {"ragged index list", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0}},
             {"not a number", {{0, 0, 0}, {1, std::nanf(""), 0}, {0, 0, 1}}, {0, 1, 2}}};
  for (const Case& c : bad) {
    auto mesh = std::make_shared<TriangleMesh>(TriangleMesh{c.vertices, c.indices});
    MeshCollider& mc = GameObject::create(c.what).addComponent<MeshCollider>();
    mc.mesh = mesh;
    step();
    // The point (0.2, 0.2) is within the outline of the triangles listed above, so the ray passes
    // where such a mesh would be.
    EXPECT_FALSE(Physics::raycast({0.2f, 1, 0.2f}, {0, -1, 0}, 5)) << c.what;
    std::vector<Vec3> tris;
    mc.appendWorldTriangles(tris);  // skips what it cannot use, never reads past the arrays
    GameObject::destroy(mc.gameObject());
    // Takes the object away before the next case casts its ray through the same place.
    step();
  }
  auto ground = std::make_shared<TriangleMesh>();
  ground->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
  ground->indices = {0, 1, 2, 0, 2, 3};
  // Two colliders share one mesh at different positions, and the second must answer at x = 20, not
  // where the first one is.
  for (float x : {0.0f, 20.0f}) {
    GameObject& g = GameObject::create("Ground");
    g.transform().setPosition({x, 0, 0});
    g.addComponent<MeshCollider>().mesh = ground;
  }
  EXPECT_TRUE(Physics::raycast({0, 1, 0}, {0, -1, 0}, 5));
  EXPECT_TRUE(Physics::raycast({20, 1, 0}, {0, -1, 0}, 5));
  Rigidbody& rb = ball("Ball", {20, 2, 0});
  step(100);
  // The ball's radius is 0.5, so its centre rests that far above the mesh.
  EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.03f) << "rests on the mesh";
}

TEST_F(ColliderTest, ChangedShapeFieldsApplyAtTheNextStep) {
  BoxCollider& b = box("Box", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  b.size = {3, 3, 3};
  b.center = {0, 0, -1};
  step();
  ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10, hit));
  // The centre is now at 5 - 1 = 4 and half the size is 1.5.
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  b.isTrigger = true;
  step();
  EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, 10, kAllLayers, QueryTriggers::Ignore));
}

}  // namespace
}  // namespace physics_test
