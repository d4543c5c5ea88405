// PlayerCamControler: the pitch stops at the vertical limits, the yaw wraps into [0, 360), and the
// object's world rotation is (pitch, yaw, 0) after every frame of mouse look, whatever its parent;
// the control settings scale and invert the turn.
#include <cmath>
#include <limits>

#include "cameras_fixture.h"
#include "game/cameras/player_cam_controler.h"
#include "game/settings/control_settings.h"

namespace cameras_test {
namespace {

TEST(PlayerCamControlerAngles, PitchStopsAtTheLimitsAndYawWrapsIntoOneTurn) {
  struct Case {
    float in, pitch, yaw;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {0.0f, 0.0f, 0.0f},       {45.0f, 45.0f, 45.0f},     {90.0f, 90.0f, 90.0f},
      {-90.0f, -90.0f, 270.0f}, {120.0f, 90.0f, 120.0f},   {-100.0f, -90.0f, 260.0f},
      {360.0f, 90.0f, 0.0f},    {-30.0f, -30.0f, 330.0f},  {725.0f, 90.0f, 5.0f},
      {-360.0f, -90.0f, 0.0f},  {-1e-7f, -1e-7f, 0.0f},    {1e9f, 90.0f, std::fmod(1e9f, 360.0f)},
      {nan, 0.0f, 0.0f},        {inf, 90.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(PlayerCamControler::clampPitch(c.in), c.pitch);
    const float yaw = PlayerCamControler::wrapYaw(c.in);
    EXPECT_NEAR(yaw, c.yaw, 1e-4f);
    EXPECT_GE(yaw, 0.0f);
    EXPECT_LT(yaw, 360.0f);
  }
}

class PlayerCamControlerTest : public CamerasTest {
 protected:
  GameObject& rig = GameObject::create("Rig");
  GameObject& cam = GameObject::create("FreeLookCam", &rig.transform());
  PlayerCamControler& look = cam.addComponent<PlayerCamControler>();

  PlayerCamControlerTest() { rig.transform().setEulerAngles({10.0f, 70.0f, 5.0f}); }

  /// One frame with the mouse axes at (x, y); the axes go back to rest afterwards.
  void lookFrame(float x, float y) {
    input.injectAxis("Mouse X", x);
    input.injectAxis("Mouse Y", y);
    frame();
    input.injectAxis("Mouse X", 0.0f);
    input.injectAxis("Mouse Y", 0.0f);
  }
  void expectAngles(float pitch, float yaw) {
    EXPECT_FLOAT_EQ(look.currentPitch(), pitch);
    EXPECT_NEAR(look.currentYaw(), yaw, 1e-3f);
    EXPECT_TRUE(sameRotation(cam.transform().rotation(), eulerToQuat({pitch, yaw, 0.0f})))
        << "the world rotation, not the local one";
  }
};

TEST_F(PlayerCamControlerTest, MouseLookTurnsTheWorldRotationWithinTheLimits) {
  look.speedH = 30.0f;
  look.speedV = 50.0f;
  lookFrame(-1.0f, 0.0f);
  expectAngles(0.0f, 330.0f);
  lookFrame(0.0f, 1.0f);  // mouse up looks up: the pitch goes down
  expectAngles(-50.0f, 330.0f);
  lookFrame(0.0f, 1.0f);
  lookFrame(0.0f, 1.0f);
  expectAngles(-90.0f, 330.0f);
  lookFrame(1.0f, -1.0f);  // from the limit, not from the -150 beyond it
  expectAngles(-40.0f, 0.0f);
  lookFrame(0.5f, -1.0f);
  expectAngles(10.0f, 15.0f);
}

TEST_F(PlayerCamControlerTest, TheControlSettingsScaleAndInvertTheFreeLook) {
  look.speedH = 10.0f;
  look.speedV = 10.0f;
  controlSettings() = {1.5f, 0.5f, 1.0f, true, false};  // across, up/down, aim, inverted, left-handed
  lookFrame(1.0f, 1.0f);
  controlSettings() = {};
  expectAngles(5.0f, 15.0f);  // inverted: mouse up looks down
}

}  // namespace
}  // namespace cameras_test
