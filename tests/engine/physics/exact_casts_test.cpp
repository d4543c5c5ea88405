// The closed-form casts against known answers, and against Bullet's own general casts over many
// seeded random rays (checked by marching along them) and sweeps (checked against Bullet's own).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "engine/physics/exact_casts.h"
#include "engine/physics/world_impl.h"

namespace {

using engine::detail::CastHit;
using engine::detail::CastOutcome;

btTransform at(const btVector3& origin, const btQuaternion& turn = btQuaternion::getIdentity()) {
  return btTransform(turn, origin);
}

struct KnownRay {
  const char* what;
  btVector3 from, to;
  CastOutcome outcome;
  btScalar fraction;
  btVector3 normal;
};

TEST(ExactCasts, RaysMeetBoxesSpheresAndCapsulesWhereGeometrySays) {
  btBoxShape box(btVector3(1, 2, 3));
  btSphereShape sphere(1);
  btCapsuleShape capsule(0.5f, 2);  // straight part 2: segment from y -1 to 1
  struct Case {
    const btCollisionShape* shape;
    btTransform pose;
    KnownRay ray;
  } cases[] = {
      {&box, at({0, 0, 0}), {"box face", {-5, 0, 0}, {5, 0, 0}, CastOutcome::Hit, 0.4f, {-1, 0, 0}}},
      {&box, at({0, 0, 0}), {"box from above", {0, 6, 0}, {0, 0, 0}, CastOutcome::Hit, 4.0f / 6.0f, {0, 1, 0}}},
      {&box, at({0, 0, 0}), {"parallel beside a face", {-5, 2.5f, 0}, {5, 2.5f, 0}, CastOutcome::Miss, 1, {}}},
      {&box, at({0, 0, 0}), {"stops short", {-5, 0, 0}, {-2, 0, 0}, CastOutcome::Miss, 1, {}}},
      {&box, at({0, 0, 0}), {"starts inside", {0, 0, 0}, {5, 0, 0}, CastOutcome::StartInside, 0, {}}},
      {&box, at({0, 0, 0}, btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI)),
       {"turned box", {-5, 0, 0}, {5, 0, 0}, CastOutcome::Hit, 0.2f, {-1, 0, 0}}},
      {&sphere, at({0, 1, 0}), {"sphere", {0, 1, -4}, {0, 1, 4}, CastOutcome::Hit, 3.0f / 8.0f, {0, 0, -1}}},
      {&sphere, at({0, 1, 0}), {"sphere missed", {0, 2.5f, -4}, {0, 2.5f, 4}, CastOutcome::Miss, 1, {}}},
      {&capsule, at({0, 0, 0}), {"capsule side", {4, 0.5f, 0}, {0, 0.5f, 0}, CastOutcome::Hit, 3.5f / 4.0f, {1, 0, 0}}},
      {&capsule, at({0, 0, 0}), {"capsule top cap", {0, 5, 0}, {0, 0, 0}, CastOutcome::Hit, 3.5f / 5.0f, {0, 1, 0}}},
      {&capsule, at({0, 0, 0}, btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI)),
       {"lying capsule's cap", {5, 0, 0}, {0, 0, 0}, CastOutcome::Hit, 3.5f / 5.0f, {1, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ray.what);
    CastHit hit;
    ASSERT_EQ(engine::detail::rayCast(*c.shape, c.pose, c.ray.from, c.ray.to, hit), c.ray.outcome);
    if (c.ray.outcome != CastOutcome::Hit) continue;
    EXPECT_NEAR(hit.fraction, c.ray.fraction, 1e-5f);
    EXPECT_NEAR(hit.normal.dot(c.ray.normal), 1.0f, 1e-4f);
  }
}

TEST(ExactCasts, SweptCapsuleMeetsTheGrownShape) {
  btCapsuleShape mover(0.5f, 1);  // segment from -0.5 to 0.5 above its centre
  btCapsuleShape other(0.4f, 1);
  btBoxShape box(btVector3(1, 1, 1));
  box.setMargin(0.04f);
  struct Case {
    const char* what;
    const btCollisionShape* shape;
    btTransform pose;
    btVector3 from, to;
    CastOutcome outcome;
    btScalar fraction;
    btVector3 normal;
  } cases[] = {
      {"capsule beside", &other, at({0, 0, 0}), {-3, 0, 0}, {0, 0, 0}, CastOutcome::Hit, 2.1f / 3.0f, {-1, 0, 0}},
      {"capsule end to end", &other, at({0, 0, 0}), {0, 4, 0}, {0, 0, 0}, CastOutcome::Hit, 2.1f / 4.0f, {0, 1, 0}},
      {"capsule passed by", &other, at({0, 0, 0}), {-3, 0, 1}, {3, 0, 1}, CastOutcome::Miss, 1, {}},
      {"box face", &box, at({0, 0, 0}), {-4, 0, 0}, {0, 0, 0}, CastOutcome::Hit, 2.5f / 4.0f, {-1, 0, 0}},
      {"box top under the feet", &box, at({0, 0, 0}), {0, 3, 0}, {0, 0, 0}, CastOutcome::Hit, 1.0f / 3.0f, {0, 1, 0}},
      // The edge is rounded by the mover's radius plus the box's margin: 0.54 about x = z = 0.96.
      {"round box edge", &box, at({0, 0, 0}), {-4, 0, 1.45f}, {0, 0, 1.45f}, CastOutcome::Hit, 0.7032692f,
       btVector3(-0.2269361f, 0, 0.49f).normalized()},
      {"past a box edge", &box, at({0, 0, 0}), {-4, 0, 1.52f}, {4, 0, 1.52f}, CastOutcome::Miss, 1, {}},
      {"overlapping", &box, at({0, 0, 0}), {0, 0.5f, 0}, {0, 0.5f, 1}, CastOutcome::StartInside, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CastHit hit;
    ASSERT_EQ(engine::detail::uprightCapsuleSweep(mover, c.from, c.to, *c.shape, c.pose, hit), c.outcome);
    if (c.outcome != CastOutcome::Hit) continue;
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-5f);
    EXPECT_NEAR(hit.normal.dot(c.normal), 1.0f, 1e-4f);
  }
  // A box tipped over is left to Bullet.
  CastHit hit;
  EXPECT_EQ(engine::detail::uprightCapsuleSweep(mover, {-4, 0, 0}, {0, 0, 0}, box,
                                                at({0, 0, 0}, btQuaternion(btVector3(1, 0, 0), 0.3f)), hit),
            CastOutcome::Unsupported);
}

// ---- over many random casts --------------------------------------------------------------------

// Bullet's sweeps stop once within about a centimetre of a surface, so they report hits a little
// early, count near misses as hits and miss from a start that close; a march along a ray is as
// coarse as its step. Agreement is judged with that slack: hits within 1.5 cm of each other across
// the surface, and a disagreement on hit or miss only for a cast that a shape 1.5 cm larger would
// stop and one 1.5 cm smaller would let through, or one that starts within 1.5 cm of the surface.
constexpr btScalar kSlack = 0.015f;

struct Target {
  const char* what;
  std::function<std::unique_ptr<btCollisionShape>(btScalar grow)> make;
  btTransform pose;
  bool sweepable;  // the sweep handles it; otherwise it is left to Bullet
};

std::vector<Target> targets() {
  auto box = [](btVector3 half) {
    return [half](btScalar grow) {
      auto b = std::make_unique<btBoxShape>(half + btVector3(grow, grow, grow));
      b->setMargin(0.04f);
      return std::unique_ptr<btCollisionShape>(std::move(b));
    };
  };
  return {
      {"box turned about y", box({1.5f, 0.6f, 0.8f}), at({0.3f, 0.2f, -0.1f}, btQuaternion(btVector3(0, 1, 0), 0.7f)), true},
      {"box turned freely", box({1.0f, 1.2f, 0.5f}), at({0, 0.5f, 0}, btQuaternion(btVector3(1, 2, 3).normalized(), 0.9f)),
       false},
      {"sphere", [](btScalar g) { return std::unique_ptr<btCollisionShape>(new btSphereShape(1.1f + g)); },
       at({0.2f, -0.3f, 0.1f}), true},
      {"upright capsule", [](btScalar g) { return std::unique_ptr<btCollisionShape>(new btCapsuleShape(0.45f + g, 1.0f)); },
       at({-0.2f, 0, 0.3f}), true},
      {"lying capsule", [](btScalar g) { return std::unique_ptr<btCollisionShape>(new btCapsuleShapeX(0.3f + g, 1.6f)); },
       at({0, 0.4f, 0}), false},
  };
}

using Cast = std::function<CastOutcome(const btCollisionShape&, CastHit&)>;

/// Whether Bullet's answer for one cast is ours within the slack; `bulletHit` and `fraction` are
/// Bullet's, `cast` ours against a shape grown by a given amount.
bool agrees(const Target& t, bool bulletHit, btScalar fraction, const btVector3& path, const Cast& cast) {
  auto exact = t.make(0);
  CastHit hit;
  CastOutcome ours = cast(*exact, hit);
  if (ours == CastOutcome::StartInside) return true;
  if (bulletHit && ours == CastOutcome::Hit)
    return std::abs((fraction - hit.fraction) * path.dot(hit.normal)) < kSlack;
  CastHit ignored;
  CastOutcome grown = cast(*t.make(kSlack), ignored), shrunk = cast(*t.make(-kSlack), ignored);
  bool grazes = grown == CastOutcome::Hit && shrunk == CastOutcome::Miss;
  bool startsAtTheSurface = grown == CastOutcome::StartInside;
  return bulletHit == (ours == CastOutcome::Hit) || grazes || startsAtTheSurface;
}

/// The first of `steps` even steps along a ray that lies inside the shape (1 when none does).
btScalar marchedEntry(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                      const btVector3& to, int steps) {
  for (int i = 1; i <= steps; ++i) {
    btScalar f = btScalar(i) / steps;
    if (engine::shapeContains(shape, pose, from.lerp(to, f))) return f;
  }
  return 1;
}

// Bullet's own ray cast against convex shapes can report a hit well away from the shape (by 0.4 m
// on a turned box in this very table), so rays are judged against a march along the ray instead.
TEST(ExactCasts, RaysAgreeWithAMarchAlongThemOverRandomRays) {
  constexpr int kSteps = 4000;  // about a millimetre a step on these rays
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> cube(-4, 4);
  for (const Target& t : targets()) {
    SCOPED_TRACE(t.what);
    auto shape = t.make(0);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
      btVector3 from(cube(rng), cube(rng), cube(rng)), to(cube(rng) * 0.5f, cube(rng) * 0.5f, cube(rng) * 0.5f);
      if (engine::shapeContains(*shape, t.pose, from)) continue;
      btScalar marched = marchedEntry(*shape, t.pose, from, to, kSteps);
      bool marchedHit = marched < 1;
      hits += marchedHit;
      Cast ours = [&](const btCollisionShape& s, CastHit& h) { return engine::detail::rayCast(s, t.pose, from, to, h); };
      CastHit hit;
      CastOutcome outcome = ours(*shape, hit);
      if (marchedHit && outcome == CastOutcome::Hit) {
        EXPECT_LE(hit.fraction, marched + 1e-5f) << "ray " << i;
        EXPECT_GE(hit.fraction, marched - 2.0f / kSteps) << "ray " << i;
      } else {
        ASSERT_TRUE(agrees(t, marchedHit, marched, to - from, ours)) << "ray " << i;
      }
    }
    EXPECT_GT(hits, 150);
  }
}

TEST(ExactCasts, SweepsAgreeWithBulletOverRandomSweeps) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> cube(-4, 4);
  btCapsuleShape mover(0.4f, 1.0f);
  for (const Target& t : targets()) {
    SCOPED_TRACE(t.what);
    auto shape = t.make(0);
    btCollisionObject object;
    object.setCollisionShape(shape.get());
    object.setWorldTransform(t.pose);
    CastHit probe;
    if (!t.sweepable) {
      EXPECT_EQ(engine::detail::uprightCapsuleSweep(mover, {-4, 0, 0}, {4, 0, 0}, *shape, t.pose, probe),
                CastOutcome::Unsupported);
      continue;
    }
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
      btVector3 from(cube(rng), cube(rng), cube(rng)), to(cube(rng) * 0.5f, cube(rng) * 0.5f, cube(rng) * 0.5f);
      btCollisionWorld::ClosestConvexResultCallback bullet(from, to);
      btCollisionWorld::objectQuerySingle(&mover, at(from), at(to), &object, shape.get(), t.pose, bullet, 0);
      hits += bullet.hasHit();
      Cast ours = [&](const btCollisionShape& s, CastHit& h) {
        return engine::detail::uprightCapsuleSweep(mover, from, to, s, t.pose, h);
      };
      ASSERT_TRUE(agrees(t, bullet.hasHit(), bullet.m_closestHitFraction, to - from, ours))
          << "sweep " << i << " from " << from.x() << " " << from.y() << " " << from.z();
    }
    EXPECT_GT(hits, 100);
  }
}

}  // namespace
