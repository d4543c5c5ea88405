// NavMesh: what the bake keeps walkable, and the queries game code relies on.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_mesh.h"
#include "nav_test_geometry.h"

using namespace engine;
using navtest::appendBox;
using navtest::appendFloor;

namespace {

// Bakes navigation meshes from triangle lists and checks the answers to point, path and status
// queries on them. Tests on the fixture start with a mesh that SetUp has already baked from a
// floor with a wall across it, and one of them bakes different geometry over it. The NavMeshBake
// tests own their mesh, since there the input, the settings or the result of the bake itself is
// under test. Expected positions and lengths follow from the geometry, with tolerances because
// baked surfaces are approximate.
bool insideWallFootprint(const Vec3& p, float margin) {
  return std::abs(p.x) < 6.0f + margin && std::abs(p.z) < 0.5f + margin;
}

class NavMeshTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mesh.bake(navtest::floorWithWall())); }
  NavMesh mesh;
};

TEST_F(NavMeshTest, NearestPointLiesOnTheFloorAndClearOfTheWall) {
  const auto onFloor = mesh.nearestPoint({3.0f, 1.0f, 5.0f});
  ASSERT_TRUE(onFloor);
  EXPECT_NEAR(onFloor->x, 3.0f, 0.05f);
  EXPECT_NEAR(onFloor->y, 0.0f, 0.15f);
  EXPECT_NEAR(onFloor->z, 5.0f, 0.05f);

  // The middle of the wall is eroded by the agent radius: the nearest walkable point is beside it.
  const auto beside = mesh.nearestPoint({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(beside);
  // 0.5 is half the wall's thickness and 0.4 the clearance beside it; the sign of z is left open
  // because the query point is equally far from both sides.
  EXPECT_GE(std::abs(beside->z), 0.5f + 0.4f);
  EXPECT_FALSE(mesh.samplePosition({0.0f, 0.0f, 0.0f}, 0.5f));

  EXPECT_FALSE(mesh.nearestPoint({100.0f, 0.0f, 0.0f})) << "far outside the level";
  const auto hit = mesh.samplePosition({2.0f, 1.0f, 8.0f}, 1.5f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 1.0f, 0.15f);
}

TEST_F(NavMeshTest, PathGoesRoundTheWall) {
  const Vec3 from{0.0f, 0.0f, -5.0f}, to{0.0f, 0.0f, 5.0f};
  const NavPath path = mesh.findPath(from, to);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(glm::distance(path.corners.front(), from), 0.0f, 0.2f);
  EXPECT_NEAR(glm::distance(path.corners.back(), to), 0.0f, 0.2f);
  // Half the detour runs from z = -5 to a wall end at x = 6.5, about 8.2 m, so the bound is near
  // 15.9 m, where a straight line through the wall would be 10.
  EXPECT_GT(path.length(), 2.0f * std::hypot(6.5f, 5.0f) - 0.5f) << "round an end of the wall";
  for (const Vec3& c : path.corners) EXPECT_FALSE(insideWallFootprint(c, 0.3f)) << c.x << "," << c.z;
}

TEST_F(NavMeshTest, UnreachableTargetGivesPartialPathAndOffMeshEndsInvalid) {
  std::vector<Vec3> tris;
  appendFloor(tris, 30.0f);
  // A closed pen: four walls round the square x, z in [5, 11].
  appendBox(tris, {8.0f, 1.5f, 5.0f}, {3.5f, 1.5f, 0.5f});
  appendBox(tris, {8.0f, 1.5f, 11.0f}, {3.5f, 1.5f, 0.5f});
  // A half length of 3.5 about 8 spans 4.5 to 11.5, so the walls overlap at the corners; a gap
  // there could let the path in and make it Complete.
  appendBox(tris, {5.0f, 1.5f, 8.0f}, {0.5f, 1.5f, 3.5f});
  appendBox(tris, {11.0f, 1.5f, 8.0f}, {0.5f, 1.5f, 3.5f});
  ASSERT_TRUE(mesh.bake(tris));

  const NavPath partial = mesh.findPath({-8.0f, 0.0f, -8.0f}, {8.0f, 0.0f, 8.0f});
  ASSERT_EQ(partial.status, NavPathStatus::Partial);
  const Vec3 end = partial.corners.back();
  EXPECT_TRUE(end.x < 4.6f || end.z < 4.6f || end.x > 11.4f || end.z > 11.4f) << "stops outside the pen";

  EXPECT_EQ(mesh.findPath({-8.0f, 0.0f, -8.0f}, {80.0f, 0.0f, 0.0f}).status, NavPathStatus::Invalid);
  EXPECT_EQ(mesh.findPath({80.0f, 0.0f, 0.0f}, {-8.0f, 0.0f, -8.0f}).status, NavPathStatus::Invalid);
}

// A 20 m ramp at `degrees` leading up from the floor.
std::vector<Vec3> rampAt(float degrees) {
  std::vector<Vec3> tris;
  appendFloor(tris, 60.0f);
  const float rad = glm::radians(degrees);
  const float run = 20.0f * std::cos(rad), rise = 20.0f * std::sin(rad);
  const Vec3 a{-2.0f, 0.0f, 0.0f}, b{2.0f, 0.0f, 0.0f}, c{2.0f, rise, run}, d{-2.0f, rise, run};
  // For a, d, c the cross product is (0, 4 * run, -4 * rise), whose y is positive.
  tris.insert(tris.end(), {a, d, c, a, c, b});  // wound upward
  return tris;
}

TEST(NavMeshBake, SlopesSteeperThanTheLimitAreNotWalkable) {
  struct Case { float degrees; bool walkable; };
  for (const Case& c : {Case{20.0f, true}, Case{40.0f, true}, Case{50.0f, false}, Case{70.0f, false}}) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.bake(rampAt(c.degrees), NavBakeSettings{.maxSlope = 45.0f}));
    const float rad = glm::radians(c.degrees);
    // Ten metres along the slope is 3.4 m up at 20 degrees and 7.7 m at 50, so a reach of 0.3
    // cannot find the floor instead.
    const Vec3 halfway{0.0f, 10.0f * std::sin(rad), 10.0f * std::cos(rad)};
    EXPECT_EQ(mesh.samplePosition(halfway, 0.3f).has_value(), c.walkable) << c.degrees << " degrees";
  }
}

TEST(NavMeshBake, NothingWalkableLeavesTheMeshEmpty) {
  NavMesh mesh;
  EXPECT_FALSE(mesh.bake({}));
  std::vector<Vec3> wall = {{0, 0, 0}, {0, 3, 0}, {3, 3, 0}};  // one vertical triangle
  EXPECT_FALSE(mesh.bake(wall));
  EXPECT_TRUE(mesh.empty());
  EXPECT_FALSE(mesh.nearestPoint({0, 0, 0}));
  EXPECT_EQ(mesh.findPath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
}

TEST(NavMeshBake, LevelWiderThanOneTileJoinsItsTiles) {
  std::vector<Vec3> tris;
  appendFloor(tris, 120.0f);
  NavMesh mesh;
  ASSERT_TRUE(mesh.bake(tris));
  EXPECT_GT(mesh.tileCount(), 16);
  const NavPath path = mesh.findPath({-55.0f, 0.0f, -55.0f}, {55.0f, 0.0f, 55.0f});
  // Tiles left unjoined would cut the goal off, and the status would not be Complete.
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  EXPECT_NEAR(path.length(), std::sqrt(2.0f) * 110.0f, 1.0f) << "a straight line across tile seams";
}

}  // namespace
