// The inventory: the saved gun shown after the half-second switch, switching held off by a reload,
// the next/previous cursor, out-of-range gun numbers, pickups of ammunition and guns, the HUD
// labels, and the gun put away while climbing.
#include "engine/input/input.h"
#include "game/player/generic_shooter.h"
#include "gun_fixture.h"

namespace player_test {
namespace {

// Puts four rifles with the same states and magazine into the inventory and follows which one is
// carried, shown and supplied. Their reserves run from 100 to 103, so an ammunition count also
// tells which gun supplied it. Guns are chosen through saved keys, button taps or pickups, and
// since a change takes time, the tests let the switch settle before they look.
const GunStates kRifle{{"fireAnim", 0.1f}, {"reloadAnim", 1.0f}, {"readyAnim", 0.2f}, {"hideAnim", 0.2f}};

class InventoryTest : public GunTest {
 protected:
  std::vector<genericShooter*> guns;

  void SetUp() override {
    GunTest::SetUp();
    for (int i = 0; i < 4; ++i) guns.push_back(&addGun<genericShooter>(kRifle, 20, 100 + i));
  }
  bool shown(int index) const { return guns[static_cast<size_t>(index)]->gameObject().activeSelf(); }
  // Lets a test rule out two guns on show at once, which asking for a single index would miss.
  int shownCount() const {
    int n = 0;
    for (size_t i = 0; i < guns.size(); ++i) n += shown(static_cast<int>(i));
    return n;
  }
};

TEST_F(InventoryTest, TheSavedGunIsShownOnlyAfterTheSwitchTime) {
  keys::GunUnlocked.set(3, 1);
  keys::SelectedGun.set(3);
  // Stops two frames short of the switch time; the four steps that follow end two frames past it.
  step(frames(weaponselector::kSwitchSeconds) - 2);
  EXPECT_EQ(shownCount(), 0);
  step(4);
  EXPECT_TRUE(shown(3));
  EXPECT_EQ(shownCount(), 1);
  EXPECT_EQ(inventory->currentWeapon(), 3);
  EXPECT_EQ(inventory->WeaponsAmmo[3], 103) << "the gun adds its starting reserve when it first starts";
}

TEST_F(InventoryTest, OutOfRangeGunNumbersWrapOrAreIgnored) {
  // The unlock is stored under the unwrapped number 6, the same one that is selected.
  keys::GunUnlocked.set(6, 1);
  keys::SelectedGun.set(6);
  settleSwitch();
  EXPECT_EQ(inventory->currentWeapon(), 2) << "6 modulo 4";
  // Copies the whole table, so a stray write to any slot shows in the comparison.
  const std::vector<int> before = inventory->WeaponsAmmo;
  inventory->PickAmmo(9, 30);
  inventory->PickAmmo(-1, 30);
  EXPECT_EQ(inventory->WeaponsAmmo, before);
}

TEST_F(InventoryTest, NextAndPreviousMoveACursorThatStartsAtGunZero) {
  keys::GunUnlocked.set(2, 1);
  keys::SelectedGun.set(2);
  settleSwitch();
  // The cursor does not follow the saved gun: with gun 2 in hand the first press goes to 1, not 3.
  // The fourth press wraps from 3 to 0, and the single step back wraps from 0 to 3.
  const int expected[] = {1, 2, 3, 0, 3};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    if (i < 4)
      tap("NextGun");
    else
      tap("PreviousGun");
    settleSwitch();
    EXPECT_EQ(inventory->currentWeapon(), expected[i]);
    EXPECT_EQ(shownCount(), 1);
  }
}

TEST_F(InventoryTest, AReloadHoldsOffSwitching) {
  settleSwitch();
  step(frames(0.3f));  // the ready state is over
  // 5 rounds of 20 leave room in the magazine, giving the reload something to do.
  guns[0]->currentammo = 5;
  input.injectButton("Reload", true);
  step();
  input.injectButton("Reload", false);
  ASSERT_TRUE(guns[0]->reloading());
  EXPECT_FALSE(inventory->canswitch);
  inventory->ChangeGunCustomNext();
  settleSwitch();
  EXPECT_EQ(inventory->currentWeapon(), 0);
  // The refused press left the cursor where it was: the next one goes to gun 1.
  step(frames(1.0f));
  EXPECT_TRUE(inventory->canswitch);
  inventory->ChangeGunCustomNext();
  settleSwitch();
  EXPECT_EQ(inventory->currentWeapon(), 1);
}

TEST_F(InventoryTest, PickingUpTheCarriedGunAddsRoundsAndAnotherGunSwitches) {
  settleSwitch();
  const int reserve = inventory->WeaponsAmmo[0];
  inventory->PickUpWeapon(0);
  EXPECT_EQ(inventory->WeaponsAmmo[0], reserve + weaponselector::kPickedGunRounds);
  EXPECT_EQ(guns[0]->ammo, reserve + weaponselector::kPickedGunRounds) << "the gun hears it at once";

  inventory->PickUpWeapon(2);
  // The pickup only asks for the change; gun 0 stays current until the switch time is over.
  EXPECT_EQ(inventory->currentWeapon(), 0);
  settleSwitch();
  EXPECT_EQ(inventory->currentWeapon(), 2);
  EXPECT_EQ(inventory->WeaponsAmmo[2], 102) << "only the gun's own starting reserve";
}

TEST_F(InventoryTest, TheAmmunitionLabelShowsMagazineAndReserveOrNothing) {
  Text& label = GameObject::create("Ammo").addComponent<Text>();
  inventory->ammotext = label;
  settleSwitch();
  inventory->WeaponsAmmo[0] = 180;
  step(2);
  EXPECT_EQ(label.text(), "20 / 180");
  // A negative reserve blanks the whole label, the magazine count included.
  inventory->WeaponsAmmo[0] = -1;
  step();
  EXPECT_EQ(label.text(), "");
}

TEST_F(InventoryTest, ClimbingPutsTheGunAwayAndBringsItBack) {
  settleSwitch();
  step(frames(1.0f));  // jumps are allowed from 1.2 s of play on
  body->climbladder = true;
  body->ladderposition = feet() + Vec3(0, 1.5f, 0);
  hold("Jump", 3);  // off the ground onto the rungs
  ASSERT_TRUE(inventory->hideweapons);
  // The gun is still visible at this point, because putting it away takes kHideSeconds.
  EXPECT_TRUE(shown(0));
  step(frames(weaponselector::kHideSeconds) + 2);
  EXPECT_FALSE(shown(0));
  body->climbladder = false;
  step(frames(weaponselector::kHideSeconds) + 2);
  EXPECT_FALSE(inventory->hideweapons);
  EXPECT_TRUE(shown(0));
}

}  // namespace
}  // namespace player_test
