// Walking, running, crouching under low ceilings, jumping and falling.
#include "player_fixture.h"

namespace player_test {
namespace {

// Feeds stick and button values to a spawned player and checks the resulting capsule speed, height
// and position, the running and crouched state, and the hit points. Tests that jump soon after
// spawning let 100 frames pass first, because a jump is refused until the jump interval has run
// out. The low ceiling covers just x from -1 to 1, so a player at x = 6 can crouch or stand freely
// and is then moved under it.
class MovementTest : public PlayerTest {
 protected:
  /// A slab whose underside is `gap` above the floor, over x from -1 to 1.
  void ceiling(float gap) { box("Ceiling", {0, gap + 0.25f, 0}, {2, 0.5f, 2}); }
};

struct StickCase {
  const char* name;
  float h, v;
  float speed;
  bool running;
};

TEST_F(MovementTest, OnlyAStickPushedNearlyFullyForwardRuns) {
  const StickCase cases[] = {
      {"full forward", 0.0f, 1.0f, 8.0f, true},
      {"at the run threshold", 0.0f, 0.95f, 8.0f, true},
      {"just short of it", 0.0f, 0.94f, 4.0f, false},
      {"half forward: the direction is what counts", 0.0f, 0.5f, 4.0f, false},
      {"full strafe", 1.0f, 0.0f, 4.0f, false},
      {"backwards", 0.0f, -1.0f, 4.0f, false},
      {"forward and strafe", 1.0f, 1.0f, 8.0f, true},
  };
  // The player keeps moving from case to case without being put back, so the floor has to be long.
  floor(200.0f);
  spawn({0, 0, 0});
  for (const StickCase& c : cases) {
    SCOPED_TRACE(c.name);
    input.injectAxis("Horizontal", c.h);
    input.injectAxis("Vertical", c.v);
    step(5);
    EXPECT_NEAR(horizontalSpeed(), c.speed, 0.05f);
    EXPECT_EQ(body->running, c.running);
  }
}

TEST_F(MovementTest, WalksAlongTheViewsYaw) {
  floor(200.0f);
  spawn({0, 0, 0});
  capsule->transform().setRotation(eulerToQuat({0, 90, 0}));
  // The yaw component keeps its own starting rotation, so it is set to the same 90 degrees as the
  // transform.
  yaw->originalRotation = capsule->transform().localRotation();
  input.injectAxis("Vertical", 0.5f);
  step(10);
  EXPECT_GT(feet().x, 0.5f) << "facing +X, forward walks along +X";
  EXPECT_NEAR(feet().z, 0.0f, 0.01f);
}

TEST_F(MovementTest, WithoutInputThePlayerStandsButStillJumps) {
  floor();
  spawn({0, 0, 0}, 100);  // past the first jump's wait
  body->respondstoInput = false;
  input.injectAxis("Vertical", 1.0f);
  input.injectButton("Jump", true);
  // The peak is kept because the player may already be on the way down when the loop ends.
  float highest = 0.0f;
  for (int i = 0; i < 20; ++i) {
    step();
    highest = std::max(highest, feet().y);
  }
  EXPECT_GT(highest, 0.05f) << "jumped in place";
  EXPECT_NEAR(feet().z, 0.0f, 1e-4f);
}

TEST_F(MovementTest, UnderALowCeilingTheCrouchHoldsAndAJumpDoesNotStandUp) {
  floor();
  // The gap lies between the crouched height of 1 and the standing height of 2: the player fits
  // under it crouched but cannot rise.
  ceiling(1.5f);
  spawn({6, 0, 0}, 100);
  tap("Crouch");
  ASSERT_TRUE(body->crouched());
  EXPECT_FLOAT_EQ(capsule->height, 1.0f);
  capsule->transform().setPosition({0, 0, 0});  // crawled in under the slab
  step(5);
  tap("Crouch");
  EXPECT_TRUE(body->crouched()) << "no room to stand";
  input.injectButton("Jump", true);
  float highest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    step();
    // Releasing the button after the first frame leaves a single jump. The slab allows at most 0.5
    // of rise, hence the small threshold below.
    input.injectButton("Jump", false);
    highest = std::max(highest, feet().y);
  }
  EXPECT_GT(highest, 0.02f) << "it jumped";
  EXPECT_TRUE(body->crouched()) << "a jump stands up only with head room";
  EXPECT_FLOAT_EQ(capsule->height, 1.0f);
  capsule->transform().setPosition({6, 0, 0});
  step(5);
  tap("Crouch");
  EXPECT_FALSE(body->crouched());
  EXPECT_FLOAT_EQ(capsule->height, 2.0f);
}

TEST_F(MovementTest, ACeilingWithinHeadRoomAlsoStopsACrouch) {
  floor();
  ceiling(2.1f);  // clears a standing player, not the 2.2 of head room
  spawn({0, 0, 0});
  tap("Crouch");
  EXPECT_FALSE(body->crouched());
}

TEST_F(MovementTest, AJumpWhileCrouchedStandsUpWhereThereIsRoom) {
  floor();
  spawn({0, 0, 0}, 100);
  tap("Crouch");
  ASSERT_TRUE(body->crouched());
  input.injectButton("Jump", true);
  step(2);
  EXPECT_FALSE(body->crouched());
}

TEST_F(MovementTest, CrouchedTheEyeSinksAndThePaceDrops) {
  floor(200.0f);
  spawn({0, 0, 0});
  tap("Crouch");
  input.injectAxis("Vertical", 1.0f);
  step(100);
  EXPECT_NEAR(horizontalSpeed(), 1.0f, 0.05f);
  EXPECT_FALSE(body->running) << "no running crouched, stick fully forward or not";
  EXPECT_NEAR(body->recoilCamera->localPosition().y, body->cameralowposition, 0.01f);
}

TEST_F(MovementTest, AfterALandingTheNextJumpWaitsTheJumpInterval) {
  floor();
  spawn({0, 0, 0}, 1);
  input.injectButton("Jump", true);
  int jumps = 0, landedAt = -1;
  bool wasGrounded = capsule->isGrounded();
  for (int i = 0; i < 300; ++i) {
    step();
    const bool grounded = capsule->isGrounded();
    if (grounded && !wasGrounded) landedAt = i;
    // The takeoff that follows the spawn is left out, since landedAt is still -1 and there is no
    // landing to measure from.
    if (!grounded && wasGrounded && landedAt >= 0) {
      SCOPED_TRACE(jumps);
      const float wait = seconds(i - landedAt);
      EXPECT_GE(wait, body->jumpinterval);
      EXPECT_LE(wait, body->jumpinterval + 2 * kDt);
      ++jumps;
    }
    wasGrounded = grounded;
  }
  EXPECT_GE(jumps, 2) << "the held button jumps again and again";
}

struct FallCase {
  const char* name;
  float height;
  bool hurts;
};

TEST_F(MovementTest, ALongFallHurtsByItsAirTimeAndKicksTheView) {
  const FallCase cases[] = {{"a step down", 3.0f, false}, {"over two seconds in the air", 60.0f, true}};
  floor();
  float x = 0.0f;
  for (const FallCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No settling frames, so falldamage is set before the fall begins. Each case spawns another
    // player, 5 units further along x, and the fixture's pointers move on to it.
    spawn({x, c.height, 0}, 0);
    x += 5.0f;
    body->falldamage = 10.0f;
    int airborne = 0;
    float pitchBefore = 0.0f;
    while (!capsule->isGrounded() && airborne < 500) {
      // Read before every step, so after the loop it holds the pitch from just before the landing
      // frame.
      pitchBefore = pitch->pitch();
      step();
      ++airborne;
    }
    // Damage is air time times falldamage times two: 3 seconds at 10 cost 60 hit points and leave
    // 940. The tolerance on the hit points is one frame's worth of damage.
    const float damage = c.hurts ? seconds(airborne) * 10.0f * 2.0f : 0.0f;
    EXPECT_NEAR(body->hitpoints, 1000.0f - damage, 10.0f * 2.0f * kDt);
    EXPECT_NEAR(pitch->pitch() - pitchBefore, damage / 3.0f * 20.0f * kDt, 0.2f) << "the kick of Damage";
  }
}

}  // namespace
}  // namespace player_test
