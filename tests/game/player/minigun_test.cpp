// The spinning-barrel gun: no shot until the barrels are spun up, and none while running.
#include "game/player/minigun.h"
#include "gun_fixture.h"

namespace player_test {
namespace {

constexpr float kReady = 0.2f;
const GunStates kMinigun{{"fireAnim", 0.05f}, {"reloadAnim", 1.0f}, {"readyAnim", kReady}, {"hideAnim", 0.2f}};

TEST_F(GunTest, TheMinigunFiresOnlyOnceItsBarrelsAreSpunUp) {
  minigun& gun = addGun<minigun>(kMinigun, 100, 100);
  settleSwitch();
  input.injectButton("Fire1", true);
  int framesToFirstShot = 0;
  while (gun.currentammo == 100 && framesToFirstShot < 200) {
    step();
    ++framesToFirstShot;
  }
  EXPECT_GE(gun.spin(), minigun::kFiringSpeed);
  // Easing at twice the frame time toward 600 reaches 500 after ln(6) / 2 seconds.
  EXPECT_NEAR(seconds(framesToFirstShot), std::log(6.0f) / 2.0f, 0.1f);
  input.injectAxis("Vertical", 1.0f);
  step(frames(0.5f));
  ASSERT_TRUE(body->running);
  const int left = gun.currentammo;
  step(frames(0.5f));
  EXPECT_EQ(gun.currentammo, left) << "running spins the barrels down and stops the fire";
  EXPECT_LT(gun.spin(), minigun::kFiringSpeed);
}

}  // namespace
}  // namespace player_test
