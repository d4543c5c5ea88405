// The akimbo pair: the two guns fire in turn, each from its own muzzle and with its own state.
#include "game/player/akimbo_shooter.h"
#include "gun_fixture.h"

namespace player_test {
namespace {

constexpr float kFire = 0.1f, kReady = 0.2f;
const GunStates kPair{{"fireAnim1", kFire}, {"fireAnim2", kFire}, {"reloadAnim", 1.0f}, {"readyAnim", kReady},
                      {"hideAnim", 0.2f}};

TEST_F(GunTest, TheAkimboPairFiresItsTwoGunsInTurn) {
  akimboShooter& gun = addGun<akimboShooter>(kPair, 20, 100);
  GameObject* muzzles[2];
  for (int i = 0; i < 2; ++i) {
    muzzles[i] = &GameObject::create("Muzzle" + std::to_string(i + 1), &gun.transform());
    muzzles[i]->setActive(false);
  }
  gun.muzzle1 = muzzles[0]->transform();
  gun.muzzle2 = muzzles[1]->transform();
  settleSwitch();
  step(frames(kReady) + 3);
  auto* clips = gun.gameObject().getComponent<ClipPlayer>();
  input.injectButton("Fire1", true);
  for (int shot = 0; shot < 4; ++shot) {
    SCOPED_TRACE(shot);
    // Wait for the next shot to begin.
    const int before = gun.currentammo;
    for (int i = 0; i < 20 && gun.currentammo == before; ++i) step();
    const int side = shot % 2;
    EXPECT_TRUE(muzzles[side]->activeSelf());
    EXPECT_FALSE(muzzles[1 - side]->activeSelf());
    EXPECT_EQ(clips->playingState(), side ? "fireAnim2" : "fireAnim1");
    EXPECT_EQ(firer->currentmuzzle.get(), &muzzles[side]->transform());
  }
}

}  // namespace
}  // namespace player_test
