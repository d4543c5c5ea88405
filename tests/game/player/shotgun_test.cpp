// The pump-action family member: shell-by-shell reload keeping the loaded shells, switching held
// off throughout, and the last shell fired without the pump.
#include "game/player/shotgun.h"
#include "gun_fixture.h"

namespace player_test {
namespace {

// Takes a shotgun through a two-shell reload and through its last two shots, one animation state
// at a time. These lengths fill the gun's state table and also give the step counts of the tests,
// so a changed length moves the waits with it. SetUp leaves the gun past its ready state, and each
// test then sets the magazine itself.
constexpr float kTo = 0.2f, kOnce = 0.5f, kLast = 0.3f, kReady = 0.2f, kFire = 0.1f, kPump = 0.3f;
const GunStates kShotgun{{"fireAnim", kFire},       {"pumpAnim", kPump},      {"toreloadAnim", kTo},
                         {"reloadonceAnim", kOnce}, {"reloadlastAnim", kLast}, {"readyAnim", kReady},
                         {"hideAnim", 0.2f}};

class ShotgunTest : public GunTest {
 protected:
  shotgun* gun = nullptr;
  GameObject* hand = nullptr;

  void SetUp() override {
    GunTest::SetUp();
    gun = &addGun<shotgun>(kShotgun, 6, 10);
    // Starts inactive, so finding it active later proves that the reload showed it.
    hand = &GameObject::create("HandShell", &gun->transform());
    hand->setActive(false);
    gun->handshell = hand->transform();
    settleSwitch();
    step(frames(kReady) + 3);
  }
};

TEST_F(ShotgunTest, ReloadLoadsOneShellPerStateAndKeepsTheLoadedOnes) {
  gun->currentammo = 4;
  hold("Reload", 1);
  ASSERT_TRUE(gun->reloading());
  EXPECT_FALSE(inventory->canswitch);
  // kShellInHand is a share of the reload-once state: the hand shows the shell at that point, and
  // the count rises just after.
  step(frames(kTo + kOnce * shotgun::kShellInHand) + 1);
  EXPECT_TRUE(hand->activeSelf()) << "first shell in the hand";
  step(2);
  EXPECT_EQ(gun->currentammo, 5);
  EXPECT_EQ(gun->ammo, 9);
  EXPECT_EQ(inventory->WeaponsAmmo[0], 9);
  EXPECT_FALSE(hand->activeSelf());
  EXPECT_FALSE(inventory->canswitch);
  step(frames(kOnce) + 2);
  EXPECT_EQ(gun->currentammo, 6) << "one more shell, the magazine is full";
  EXPECT_TRUE(gun->reloading()) << "the closing state still runs";
  // Waits out the rest of the second once state and the closing one; two shells from a reserve of
  // 10 leave 8.
  step(frames(kOnce * (1 - shotgun::kShellInHand) + kLast) + 4);
  EXPECT_FALSE(gun->reloading());
  EXPECT_TRUE(inventory->canswitch);
  EXPECT_EQ(gun->currentammo, 6);
  EXPECT_EQ(gun->ammo, 8);
}

TEST_F(ShotgunTest, TheLastShellIsFiredWithoutThePump) {
  gun->currentammo = 2;
  hold("Fire1", 1);
  step(frames(kFire) + 1);
  EXPECT_EQ(gun->currentammo, 1);
  auto* clips = gun->gameObject().getComponent<ClipPlayer>();
  EXPECT_EQ(clips->playingState(), "pumpAnim");
  step(frames(kPump) + 2);
  // This shot takes the magazine from 1 to 0, so no pump may follow the fire state.
  hold("Fire1", 1);
  EXPECT_EQ(gun->currentammo, 0);
  step(frames(kFire) + 1);
  EXPECT_NE(clips->playingState(), "pumpAnim");
}

}  // namespace
}  // namespace player_test
