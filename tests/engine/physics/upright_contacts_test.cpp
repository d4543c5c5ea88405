// The closed-form capsule-box contact against known placements and against Bullet's general
// closest-point solver over seeded random ones.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

#include <random>

#include "engine/physics/upright_contacts.h"

namespace {

using engine::detail::UprightContact;

// Tests the contact between a capsule standing along Y and a box turned only about Y. A contact is
// a signed distance, a unit normal pointing from the box to the capsule and a point on the box.
// Hand-worked placements cover touching, overlap and refusal, while seeded random ones compare
// separated pairs with Bullet's own solver. The capsule is the same throughout: half length 0.5,
// radius 0.4.
btTransform at(const btVector3& origin, const btQuaternion& turn = btQuaternion::getIdentity()) {
  return btTransform(turn, origin);
}

TEST(UprightContacts, KnownPlacements) {
  const btVector3 box(2, 0.5f, 1);  // a slab from y -0.5 to 0.5
  struct Case {
    const char* what;
    btVector3 capsule;  // centre; half length 0.5, radius 0.4: reaches 0.9 above and below it
    btTransform pose;
    // The distance runs from the capsule's axis to the box, less the radius. Off the corner the
    // gaps 0.3 and 0.4 give 0.5 - 0.4 = 0.1 and the normal (0.6, 0, 0.8). With the axis inside,
    // the lower tip is at 0.2 - 0.9 = -0.7 and must rise 1.2 to clear the top at 0.5. A quarter
    // turn puts the box's half extent of 2 along Z.
    btScalar distance;
    btVector3 normal, point;
  } cases[] = {
      {"standing just above", {0.5f, 1.42f, 0}, at({0, 0, 0}), 0.02f, {0, 1, 0}, {0.5f, 0.5f, 0}},
      {"beside the long side", {0, 0, 1.6f}, at({0, 0, 0}), 0.2f, {0, 0, 1}, {0, 0, 1}},
      {"off a corner", {2.3f, 0, 1.4f}, at({0, 0, 0}), 0.1f, btVector3(0.6f, 0, 0.8f), {2, 0, 1}},
      {"sunk into the top", {0, 1.3f, 0}, at({0, 0, 0}), -0.1f, {0, 1, 0}, {0, 0.5f, 0}},
      {"its axis inside", {0, 0.2f, 0}, at({0, 0, 0}), -1.2f, {0, 1, 0}, {0, 0.5f, 0}},
      {"beside a turned box", {0, 0, 2.6f}, at({0, 0, 0}, btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI)), 0.2f,
       {0, 0, 1}, {0, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UprightContact out;
    ASSERT_TRUE(engine::detail::uprightCapsuleBoxContact(c.capsule, 0.5f, 0.4f, c.pose, box, out));
    EXPECT_NEAR(out.distance, c.distance, 1e-5f);
    EXPECT_NEAR(out.normal.dot(c.normal.normalized()), 1.0f, 1e-5f);
    EXPECT_NEAR((out.pointOnBox - c.point).length(), 0.0f, 1e-5f);
  }
  UprightContact out;
  EXPECT_FALSE(engine::detail::uprightCapsuleBoxContact({0, 2, 0}, 0.5f, 0.4f,
                                                        at({0, 0, 0}, btQuaternion(btVector3(1, 0, 0), 0.2f)), box, out))
      << "a tipped box is left to Bullet";
}

TEST(UprightContacts, SeparatedPlacementsAgreeWithBullet) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> around(-3, 3);
  // Bullet takes the radius first and then the height between the two cap centres, so 1.0 matches
  // the half length of 0.5 passed below.
  btCapsuleShape capsule(0.4f, 1.0f);
  btBoxShape box(btVector3(1.2f, 0.7f, 0.9f));
  box.setMargin(0);  // Bullet's solver rounds a box by its margin; the contact uses the sharp box
  const btTransform pose = at({0.2f, 0, -0.3f}, btQuaternion(btVector3(0, 1, 0), 0.6f));
  int compared = 0;
  for (int i = 0; i < 2000; ++i) {
    btVector3 center(around(rng), around(rng), around(rng));
    UprightContact ours;
    // Changing the margin of a Bullet box keeps its outer size, so these half extents are still
    // 1.2, 0.7 and 0.9.
    ASSERT_TRUE(engine::detail::uprightCapsuleBoxContact(center, 0.5f, 0.4f, pose, box.getHalfExtentsWithMargin(), ours));
    if (ours.distance < 0.05f) continue;  // overlaps are judged by the known placements above
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    // The capsule is shape A and the box shape B, so Bullet's normal on B points towards the
    // capsule, the same way as ours.
    btGjkPairDetector gjk(&capsule, &box, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = at(center);
    input.m_transformB = pose;
    btPointCollector bullet;
    gjk.getClosestPoints(input, bullet, nullptr);
    ASSERT_TRUE(bullet.m_hasResult);
    EXPECT_NEAR(ours.distance, bullet.m_distance, 2e-3f) << "placement " << i;
    EXPECT_GT(ours.normal.dot(bullet.m_normalOnBInWorld), 0.99f) << "placement " << i;
    ++compared;
  }
  // Guards against a loop that skips nearly everything and so passes without comparing.
  EXPECT_GT(compared, 1000);
}

}  // namespace
