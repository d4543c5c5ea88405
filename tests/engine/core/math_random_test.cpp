// Math helpers and the random source with their game-engine meanings.
#include <gtest/gtest.h>

#include "engine/core/mathx.h"
#include "engine/core/random.h"

using namespace engine;

// Pins down the numeric rules that game code relies on: how ties round, where interpolation stops,
// how noise behaves and which ends a random range includes. The checks are plain calls with known
// answers or loops over many samples, and need no engine object.
TEST(MathTest, RoundHalfToEven) {
  // Ties go to the even neighbour, so 0.5 gives 0 while 1.5 and 2.5 both give 2; 2.6 is no tie and
  // rounds normally.
  const std::pair<float, float> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}};
  for (auto [in, out] : cases) EXPECT_EQ(roundHalfToEven(in), out) << in;
}

TEST(MathTest, InterpolationHelpers) {
  // The factor 1.5 is held to 1, so the result stops at 10 instead of reaching 15.
  EXPECT_FLOAT_EQ(lerp(0, 10, 1.5f), 10);
  EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(moveTowards(9, 10, 3), 10);
  // The short way across 0 is +20, not -340.
  EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
  Quat q = lookRotation({1, 0, 0});
  Vec3 f = q * kForward;
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(angleBetween(eulerToQuat({0, 0, 0}), eulerToQuat({0, 90, 0})), 90, 1e-3);
}

TEST(MathTest, PerlinNoiseIsSmoothAndBounded) {
  float prev = perlinNoise(0.0f, 0.3f);
  for (int i = 1; i < 1000; ++i) {
    float v = perlinNoise(i * 0.01f, 0.3f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
    EXPECT_LT(std::fabs(v - prev), 0.05f);
    prev = v;
  }
}

TEST(RandomTest, RangesFollowEngineSemanticsAndSeedsRepeat) {
  Random r(7);
  for (int i = 0; i < 10000; ++i) {
    int v = r.range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3) << "integer ranges exclude the top";
    float f = r.range(1.0f, 2.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LE(f, 2.0f);
    float u = r.value();
    EXPECT_GE(u, 0.0f);
    EXPECT_LE(u, 1.0f);
  }
  // With equal bounds the range is empty, and the bound itself comes back.
  EXPECT_EQ(r.range(5, 5), 5);
  Random a(99), b(99);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}
