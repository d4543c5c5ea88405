// The fire-on-input gun: the aim latches once per press, moving both cameras' fields of view; a
// shot takes the fire and the pump state; automatic fire does not make it shoot.
#include "game/player/blaster.h"
#include "gun_fixture.h"

namespace player_test {
namespace {

constexpr float kFire = 0.1f, kPump = 0.1f, kReady = 0.2f;
const GunStates kPistol{{"fireAnim", kFire},     {"pumpAnim", kPump}, {"reloadAnim", 1.0f},
                        {"readyAnim", kReady},   {"hideAnim", 0.2f}};

class BlasterTest : public GunTest {
 protected:
  blaster* gun = nullptr;
  Camera* view = nullptr;

  void SetUp() override {
    GunTest::SetUp();
    gun = &addGun<blaster>(kPistol, 12, 48);
    view = &eye->gameObject().addComponent<Camera>();
    gun->mainCamera = *view;
    settleSwitch();
    step(frames(kReady) + 3);
  }
};

TEST_F(BlasterTest, HoldingAimFlipsItOncePerPress) {
  hold("Aim", 20);
  EXPECT_TRUE(gun->aiming());
  EXPECT_FLOAT_EQ(gun->spread(), gun->spreadAim);
  EXPECT_FLOAT_EQ(gun->mainFieldTarget(), gun->aimFOV);
  EXPECT_FLOAT_EQ(gun->weaponFieldTarget(), gun->weaponaimFOV);
  step(frames(1.0f));
  EXPECT_TRUE(gun->aiming()) << "the aim stays after letting go";
  EXPECT_LT(view->fieldOfView(), gun->normalFOV - 5.0f) << "the main camera narrows toward the aimed view";
  hold("Aim", 20);
  EXPECT_FALSE(gun->aiming());
  EXPECT_FLOAT_EQ(gun->mainFieldTarget(), gun->normalFOV);
  gun->gameObject().broadcastMessage("AimToggle");  // the HUD's aim control
  EXPECT_TRUE(gun->aiming());
}

TEST_F(BlasterTest, AShotTakesTheFireAndPumpStatesAndAutomaticFireIsIgnored) {
  enemyAhead();
  step(frames(0.5f));
  ASSERT_TRUE(raycastfire::playerDetected);
  EXPECT_FALSE(firer->gunFiresOnItsOwn) << "so the fire button shows even with automatic fire on";
  EXPECT_EQ(gun->currentammo, 12);
  input.injectButton("Fire1", true);
  step(frames(1.0f));
  const int shots = 12 - gun->currentammo;
  // One second of fire at one shot per fire + pump state (and at most two frames' slack each).
  EXPECT_LE(shots, 1 + frames(1.0f) / frames(kFire + kPump));
  EXPECT_GE(shots, frames(1.0f) / (frames(kFire + kPump) + 2));
}

}  // namespace
}  // namespace player_test
