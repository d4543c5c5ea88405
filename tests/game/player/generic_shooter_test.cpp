// The automatic-fire gun: the reload arithmetic, automatic fire at the fire state's rate through a
// reload, no fire while running, the aimed pose's spread and fields of view, the "Sound" switch,
// the empty click, a dry gun reloading once ammunition is picked up, a reload cut short by putting
// the gun away, and the two labels.
#include "game/player/generic_shooter.h"
#include "gun_fixture.h"

namespace player_test {
namespace {

// Plays a genericShooter through injected input, a counted number of frames at a time, and checks
// its rounds, sounds, crosshair and labels along the way. The tests start with equip, which adds
// the gun, lets the inventory bring it into hand and waits out its ready state, so that what
// follows meets a gun able to act. Waits are computed from the state lengths below plus a few
// spare frames, so changing a length moves the waits with it. Rounds are often written straight
// into the gun to reach a situation without firing down to it.
constexpr float kFire = 0.1f, kReload = 1.0f, kReady = 0.2f;
const GunStates kRifle{{"fireAnim", kFire}, {"reloadAnim", kReload}, {"readyAnim", kReady}, {"hideAnim", 0.2f}};

class ShooterTest : public GunTest {
 protected:
  genericShooter* gun = nullptr;

  /// The rifle in hand, its ready state over.
  genericShooter& equip(int clip = 20, int reserve = 100) {
    // addGun leaves the object inactive; the gun comes into hand only during the switch that
    // settleSwitch waits for.
    gun = &addGun<genericShooter>(kRifle, clip, reserve);
    settleSwitch();
    step(frames(kReady) + 3);
    return *gun;
  }
  void reloadAndWait() {
    // One frame of the button is enough, as the reload runs on after the release. With a full
    // magazine nothing starts and the wait simply passes.
    hold("Reload", 1);
    step(frames(kReload) + 2);
  }
};

struct ReloadCase {
  const char* name;
  int magazine, reserve;
  int magazineAfter, reserveAfter;
};

TEST_F(ShooterTest, AReloadFillsFromTheReserveAndDropsTheRoundsLeft) {
  const ReloadCase cases[] = {
      {"plenty in reserve", 7, 100, 20, 80},
      {"less than a magazine in reserve", 7, 5, 5, 0},
      {"full magazine: nothing happens", 20, 100, 20, 100},
  };
  equip();
  for (const ReloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The magazine size stays the 20 given to equip, so writing 7 here means a part-used magazine.
    // In the first row those 7 are dropped: 20 come out of 100 and 80 stay.
    gun->currentammo = c.magazine;
    gun->ammo = c.reserve;
    reloadAndWait();
    EXPECT_FALSE(gun->reloading());
    EXPECT_EQ(gun->currentammo, c.magazineAfter);
    EXPECT_EQ(gun->ammo, c.reserveAfter);
    // The full-magazine row starts no reload, so the inventory's entry may still hold the previous
    // row's 0 and is not compared.
    if (c.magazine != c.magazineAfter) {
      EXPECT_EQ(inventory->WeaponsAmmo[0], c.reserveAfter);
    }
  }
}

TEST_F(ShooterTest, AutomaticFireShootsAtTheFireRateUntilEmptyThenReloadsAndGoesOn) {
  equip(5, 100);
  EXPECT_TRUE(firer->gunFiresOnItsOwn);
  // Placed after equip, since an enemy in view during the ready wait could start the fire before
  // the frames are counted.
  enemyAhead();
  int framesToEmpty = 0;
  // The cap ends the loop if the gun never fires.
  while (gun->currentammo > 0 && framesToEmpty < 100) {
    step();
    ++framesToEmpty;
  }
  ASSERT_TRUE(raycastfire::playerDetected);
  // Four intervals between five shots, each the fire state and at most a frame more.
  EXPECT_GE(framesToEmpty, 4 * frames(kFire));
  // If a frame were 1/60 s, frames(0.1) would be 6 and the accepted range 24 to 29; the last 1 is
  // the frame of the first shot.
  EXPECT_LE(framesToEmpty, 4 * (frames(kFire) + 1) + 1);
  step(frames(kFire) + 1);  // the last fire state runs out
  EXPECT_TRUE(gun->reloading());
  step(frames(kReload) + 3);
  EXPECT_LT(gun->currentammo, 5) << "fires again after the reload";
  // The empty magazine took 5 of 100, and later shots spend the magazine, not the reserve.
  EXPECT_EQ(gun->ammo, 95);
}

TEST_F(ShooterTest, RunningBlocksFireAndHidesTheCrosshair) {
  equip();
  input.injectAxis("Vertical", 1.0f);
  step(3);
  ASSERT_TRUE(body->running);
  input.injectButton("Fire1", true);
  step(frames(0.5f));
  EXPECT_EQ(gun->currentammo, 20);
  EXPECT_FALSE(crosshair->activeSelf());
  // Fire1 is still held, so stopping alone must let the shots begin.
  input.injectAxis("Vertical", 0.0f);
  step(3);
  EXPECT_LT(gun->currentammo, 20);
}

TEST_F(ShooterTest, AimingNarrowsSpreadAndFieldOfViewAndHidesTheCrosshair) {
  equip();
  EXPECT_TRUE(crosshair->activeSelf());
  input.injectButton("Aim", true);
  step(2);
  EXPECT_FLOAT_EQ(gun->spread(), gun->spreadAim);
  EXPECT_FLOAT_EQ(firer->inaccuracy, gun->spreadAim);
  EXPECT_FLOAT_EQ(gun->weaponFieldTarget(), gun->weaponaimFOV);
  EXPECT_FALSE(crosshair->activeSelf());
  input.injectButton("Aim", false);
  step(2);
  EXPECT_FLOAT_EQ(gun->spread(), gun->spreadNormal);
  EXPECT_FLOAT_EQ(gun->weaponFieldTarget(), gun->weaponnormalFOV);
  EXPECT_TRUE(crosshair->activeSelf()) << "no latch: letting go of aim ends it";
}

TEST_F(ShooterTest, SoundOffSilencesReadyShotReloadAndEmpty) {
  keys::Sound.set(0);
  // Two rounds and one in reserve lead through every sound: two shots, a reload of one, a last
  // shot, then empty.
  equip(2, 1);
  EXPECT_FALSE(gun->myAudioSource->isPlaying()) << "ready";
  input.injectButton("Fire1", true);
  step();
  EXPECT_FALSE(gun->fireAudioSource->isPlaying()) << "shot";
  step(frames(kFire * 2) + 2);
  EXPECT_TRUE(gun->reloading());
  EXPECT_FALSE(gun->myAudioSource->isPlaying()) << "reload";
  step(frames(kReload + kFire * 2));
  // Shows that the gun really ran dry, without which the silence below would prove nothing.
  EXPECT_EQ(gun->currentammo + gun->ammo, 0);
  EXPECT_FALSE(gun->myAudioSource->isPlaying()) << "empty";
}

TEST_F(ShooterTest, AnEmptyGunClicksOnceWhileTheTriggerIsHeld) {
  equip(1, 0);
  input.injectButton("Fire1", true);
  step(3);
  ASSERT_EQ(gun->currentammo, 0);
  int clicks = 0;
  bool wasPlaying = false;
  for (int i = 0; i < frames(0.4f); ++i) {
    step();
    // The clip is compared because the ready and reload sounds use this source too.
    const bool playing = gun->myAudioSource->isPlaying() && gun->myAudioSource->clip() == emptyTone;
    // Counts changes from silent to sounding; wasPlaying starts false, so a click already under
    // way in the first frame counts as well.
    clicks += playing && !wasPlaying;
    wasPlaying = playing;
  }
  EXPECT_EQ(clicks, 1);
}

TEST_F(ShooterTest, ADryGunReloadsOnceAmmunitionIsPickedUp) {
  equip(1, 0);
  hold("Fire1", 3);
  step(5);
  ASSERT_EQ(gun->currentammo, 0);
  ASSERT_FALSE(gun->mayReload());
  inventory->PickAmmo(0, 30);
  step();
  EXPECT_TRUE(gun->reloading());
  step(frames(kReload) + 1);
  EXPECT_EQ(gun->currentammo, 1) << "a magazine of one";
  EXPECT_EQ(gun->ammo, 29);
}

TEST_F(ShooterTest, AGunPutAwayMidReloadFreesTheInventoryAndReloadsWhenShownAgain) {
  equip(20, 100);
  gun->currentammo = 3;
  hold("Reload", 1);
  ASSERT_FALSE(inventory->canswitch);
  gun->gameObject().setActive(false);
  EXPECT_TRUE(inventory->canswitch) << "a stopped reload must not keep the guns locked";
  EXPECT_TRUE(body->canclimb);
  gun->gameObject().setActive(true);
  gun->gameObject().broadcastMessage("doNormal");
  EXPECT_TRUE(gun->reloading());
  step(frames(kReload) + 2);
  // The 3 rounds left are dropped and 20 taken from 100, so the interrupted reload must have taken
  // nothing.
  EXPECT_EQ(gun->currentammo, 20);
  EXPECT_EQ(gun->ammo, 80);
  EXPECT_TRUE(inventory->canswitch);
}

TEST_F(ShooterTest, TheGunsLabelsShowMagazineSizeAndRoundsLeftNotTheReserve) {
  equip(30, 100);
  Text& total = GameObject::create("Total").addComponent<Text>();
  Text& left = GameObject::create("Left").addComponent<Text>();
  gun->TotalAmmo = total;
  gun->Remaining_Ammo = left;
  gun->currentammo = 12;
  step();
  EXPECT_EQ(total.text(), "30");
  EXPECT_EQ(left.text(), "12");
}

}  // namespace
}  // namespace player_test
