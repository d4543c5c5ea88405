// Yaw and pitch of the view: the angle rule, the pitch and kick clamps, the aim sensitivities,
// smoothing, the control settings' factors and invert, and which way a positive angle turns.
#include <utility>

#include "player_fixture.h"

#include "game/settings/control_settings.h"

namespace player_test {
namespace {

// Feeds look input to a player standing on a floor and measures how far yaw and pitch turn, where
// they stop and how the eye follows. The turnOfOneUnit helper gives the turn of a single frame,
// which the sensitivity and settings tests compare with their tables. The other tests step the
// engine themselves to watch the clamps, the easing of the view and the cursor lock.
class LookTest : public PlayerTest {
 protected:
  void SetUp() override {
    floor();
    spawn({0, 0, 0}, 1);
  }

  /// Yaw and pitch one frame of a look input of 1 on both axes turns, with "Aim" held or not.
  std::pair<float, float> turnOfOneUnit(bool aiming) {
    input.injectButton("Aim", aiming);
    step();
    // These angles take the whole turn in one frame while the eye eases after them, so the
    // difference over a single frame is the full turn.
    const float yawBefore = yaw->yaw(), pitchBefore = pitch->pitch();
    input.injectAxis("Mouse X", 1.0f);
    input.injectAxis("Mouse Y", 1.0f);
    step();
    // An injected axis keeps its value from frame to frame, so without this the next frame would
    // turn again.
    input.injectAxis("Mouse X", 0.0f);
    input.injectAxis("Mouse Y", 0.0f);
    return {yaw->yaw() - yawBefore, pitch->pitch() - pitchBefore};
  }
};

struct AngleCase {
  float angle, min, max, result;
};

// Only one turn of 360 is taken off: 725 becomes 365, still out of range, and is clamped to 360,
// while 400 becomes 40.
TEST(ClampAngle, WrapsOnceEitherWayThenClamps) {
  const AngleCase cases[] = {
      {-400, -360, 360, -40}, {400, -360, 360, 40}, {725, -360, 360, 360},
      {100, -70, 70, 70},     {-100, -70, 70, -70}, {30, -70, 70, 30},
  };
  for (const AngleCase& c : cases) EXPECT_FLOAT_EQ(ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
}

TEST_F(LookTest, PitchAndItsKickStopAtSeventyDegrees) {
  input.injectAxis("Mouse Y", 20.0f);
  step(10);
  EXPECT_NEAR(pitch->pitch(), 70.0f, 0.02f) << "only the idle sway rides on the clamp";
  input.injectAxis("Mouse Y", -100.0f);
  // Two frames are needed: at one degree per unit the first takes 70 to -30 and the second to
  // -130, which clamps to -70.
  step(2);
  EXPECT_NEAR(pitch->pitch(), -70.0f, 0.02f);
  input.injectAxis("Mouse Y", 0.0f);
  step();
  pitch->dorecoil(1000.0f);
  EXPECT_GT(pitch->pitch(), 70.0f);
  step();
  EXPECT_NEAR(pitch->pitch(), 70.0f, 0.02f) << "the next frame cuts the kick back";
  step(10);
  EXPECT_NEAR(pitch->pitch(), 70.0f, 0.2f) << "and it stays: the view does not return by itself";
}

struct AimCase {
  const char* name;
  bool aiming;
  float yawPerUnit, pitchPerUnit;
  float sway;  // tolerance for the idle sway
};

TEST_F(LookTest, AimingSwapsTheSensitivitiesAndStopsTheSway) {
  const AimCase cases[] = {{"free look", false, 6.0f, 1.0f, 0.02f}, {"aiming", true, 2.0f, 2.0f, 0.0f}};
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [yawTurned, pitchTurned] = turnOfOneUnit(c.aiming);
    EXPECT_FLOAT_EQ(yawTurned, c.yawPerUnit);
    EXPECT_NEAR(pitchTurned, c.pitchPerUnit, c.sway + 1e-5f);
    step();
  }
}

// Expected turns are rate x factor: 6 x 2.5 gives 15 across. While aiming, the aim factor replaces
// the other two, so 2 x 0.5 gives 1 on both axes; invert flips the pitch alone.
struct SettingsCase {
  const char* name;
  ControlSettings settings;
  bool aiming;
  float yawPerUnit, pitchPerUnit;
};

// The control settings scale exactly the turn the player gives: input x the component's rate x factor.
TEST_F(LookTest, TheControlSettingsScaleAndInvertTheTurn) {
  const SettingsCase cases[] = {
      // {across, up/down, aim, inverted, left-handed}
      {"across only", {2.5f, 1.0f, 1.0f, false, false}, false, 15.0f, 1.0f},
      {"up/down only", {1.0f, 0.5f, 1.0f, false, false}, false, 6.0f, 0.5f},
      {"inverted", {1.0f, 2.0f, 1.0f, true, false}, false, 6.0f, -2.0f},
      {"aiming takes the aim factor", {3.0f, 3.0f, 0.5f, false, false}, true, 1.0f, 1.0f},
      {"aiming inverted", {1.0f, 1.0f, 1.5f, true, false}, true, 3.0f, -3.0f},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    controlSettings() = c.settings;
    const auto [yawTurned, pitchTurned] = turnOfOneUnit(c.aiming);
    EXPECT_FLOAT_EQ(yawTurned, c.yawPerUnit);
    EXPECT_NEAR(pitchTurned, c.pitchPerUnit, c.aiming ? 1e-5f : 0.02f);
  }
  // The settings outlive the fixture, so they go back to their defaults for the tests that follow.
  controlSettings() = {};
}

TEST_F(LookTest, PositiveAnglesTurnRightAndLookUpAndALongFrameArrivesAtOnce) {
  input.injectAxis("Mouse X", 15.0f);  // 90 degrees of yaw
  input.injectAxis("Mouse Y", 30.0f);  // 30 degrees of pitch
  step();
  input.injectAxis("Mouse X", 0.0f);
  input.injectAxis("Mouse Y", 0.0f);
  EXPECT_LT(eye->forward().x, 0.95f) << "a short frame goes a quarter of the way";
  engine.runFrame(0.1f);
  const Vec3 view = eye->forward();
  EXPECT_NEAR(view.y, std::sin(glm::radians(pitch->pitch())), 1e-3f) << "up";
  // With 90 degrees of yaw, x is the cosine of the pitch, about 0.87 at 30 degrees, hence the
  // bound of 0.8.
  EXPECT_GT(view.x, 0.8f) << "right";
  EXPECT_NEAR(view.z, 0.0f, 1e-3f);
  EXPECT_NEAR(eye->right().y, 0.0f, 1e-3f) << "no roll";
}

TEST_F(LookTest, TheBackKeyFreesTheCursorAndTheLookGoesOn) {
  step();
  EXPECT_EQ(Input::cursorLockMode(), CursorLockMode::Locked);
  input.injectKey(Key::Escape, true);
  step();
  input.injectKey(Key::Escape, false);
  step(3);
  EXPECT_EQ(Input::cursorLockMode(), CursorLockMode::Confined) << "a press frees it, however long it is held";
  EXPECT_TRUE(Input::cursorVisible());
  input.injectAxis("Mouse X", 1.0f);
  step();
  EXPECT_NE(yaw->yaw(), 0.0f);
  Time::setTimeScale(0.0f);
  input.injectKey(Key::Escape, true);
  step();
  EXPECT_EQ(Input::cursorLockMode(), CursorLockMode::Confined) << "a paused game keeps the cursor free";
  Time::setTimeScale(1.0f);
  step();
  EXPECT_EQ(Input::cursorLockMode(), CursorLockMode::Locked);
  // No frame runs between this and the check, so the deactivation itself must release the cursor.
  capsule->gameObject().setActive(false);
  EXPECT_EQ(Input::cursorLockMode(), CursorLockMode::None) << "a view that goes away gives the cursor back";
}

}  // namespace
}  // namespace player_test
