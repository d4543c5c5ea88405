// Ladder volumes: the point of the ladder line at the player's height, and climbing in one.
#include "game/player/ladder.h"
#include "player_fixture.h"

namespace player_test {
namespace {

class LadderTest : public PlayerTest {
 protected:
  /// A trigger volume facing `facing` degrees of yaw, its line from `bottom` to `top`.
  Ladder& ladder(const Vec3& centre, const Vec3& size, const Vec3& bottom, const Vec3& top, float facing = 0.0f) {
    BoxCollider& volume = box("Ladder", centre, size, true);
    volume.transform().setRotation(eulerToQuat({0, facing, 0}));
    Ladder& l = volume.gameObject().addComponent<Ladder>();
    l.ladderBottom = GameObject::create("Bottom", &volume.transform()).transform();
    l.ladderBottom->setPosition(bottom);
    l.ladderTop = GameObject::create("Top", &volume.transform()).transform();
    l.ladderTop->setPosition(top);
    return l;
  }
};

struct LinePointCase {
  const char* name;
  Vec3 bottom, top;
  float height;
  Vec3 point;
};

TEST_F(LadderTest, TheLinePointFollowsTheLadderAtThePlayersHeight) {
  const LinePointCase cases[] = {
      {"upright", {1, 0, 2}, {1, 4, 2}, 3.0f, {1, 3, 2}},
      {"leaning over in x and z", {0, 0, 0}, {2, 4, 4}, 1.0f, {0.5f, 1, 1}},
      {"below the foot the line goes on", {0, 1, 0}, {0, 3, 2}, 0.0f, {0, 0, -1}},
  };
  for (const LinePointCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Ladder& l = ladder({20, 0, 20}, {1, 1, 1}, c.bottom, c.top);
    const Vec3 p = l.pointAtHeight(c.height);
    EXPECT_NEAR(glm::length(p - c.point), 0.0f, 1e-4f);
  }
}

TEST_F(LadderTest, InTheVolumeThePlayerClimbsFacingTheLadderAndLeavingEndsIt) {
  floor();
  // Facing -Z, so the climber faces +Z, toward the wall the ladder stands on.
  Ladder& l = ladder({0, 3, 0}, {2, 6, 2}, {0, 0, 0.2f}, {0, 6, 0.2f}, 180.0f);
  spawn({0, 1, 0}, 0);  // off the ground inside the volume, as after a jump onto the rungs
  input.injectAxis("Vertical", 1.0f);
  step(3);
  ASSERT_TRUE(body->climbladder);
  EXPECT_TRUE(l.test);
  EXPECT_TRUE(yaw->climbing);
  const float startY = feet().y;
  step(25);
  EXPECT_NEAR(feet().y - startY, 25 * kDt * body->climbspeed, 0.15f) << "up the rungs at climb speed";
  EXPECT_NEAR(feet().z, 0.2f, 0.06f) << "pulled onto the ladder's line";
  EXPECT_GT(capsule->transform().forward().z, 0.99f) << "turned to face the ladder";
  step(100);
  EXPECT_FALSE(body->climbladder) << "out of the top of the volume";
  EXPECT_FALSE(l.test);
  EXPECT_FALSE(yaw->climbing);
}

}  // namespace
}  // namespace player_test
