// Fitting the roster's behaviours onto hand-made gun objects: each gun gets the behaviour and
// values the roster names, the inventory carries them by index, and each behaviour sets the
// level's head-shot switch as it should once it is the gun in hand.
#include <typeinfo>

#include "game/player/akimbo_shooter.h"
#include "game/player/blaster.h"
#include "game/player/machinegun.h"
#include "game/player/minigun.h"
#include "game/player/rpg.h"
#include "game/player/shotgun.h"
#include "game/scenes/gun_behaviours.h"
#include "gun_fixture.h"

namespace player_test {
namespace {

class FitTest : public GunTest {
 protected:
  GunRoster roster = defaultGunRoster();
  GunRigParts rig;

  void SetUp() override {
    GunTest::SetUp();
    for (const GunStats& stats : roster.guns) rig.guns.push_back(parts(stats));
    fitGunBehaviours(rig, roster, {.rayfirer = *eye, .player = capsule->transform(), .recoilCamera = pitch->transform()});
  }
  GunParts parts(const GunStats& stats) {
    GunParts p;
    GameObject& o = GameObject::create(stats.name, eye);
    o.setActive(false);
    p.gun = o;
    p.animation = o.addComponent<ClipPlayer>();
    for (const auto& [name, state] : stats.states) p.animation->addState(name, state.length);
    p.myAudioSource = o.addComponent<AudioSource>();
    p.fireAudioSource = o.addComponent<AudioSource>();
    p.muzzle = GameObject::create("Muzzle", &o.transform()).transform();
    return p;
  }
  GunBase* gunAt(size_t i) const { return rig.guns[i].gun->getComponent<GunBase>(); }
};

TEST_F(FitTest, EachGunCarriesTheRosterBehaviourAndValues) {
  const std::type_info* kinds[] = {&typeid(blaster),   &typeid(genericShooter), &typeid(shotgun), &typeid(akimboShooter),
                                   &typeid(blaster),   &typeid(machinegun),     &typeid(minigun), &typeid(RPG)};
  ASSERT_EQ(inventory->GamePlayGuns.size(), roster.guns.size());
  for (size_t i = 0; i < roster.guns.size(); ++i) {
    const GunStats& stats = roster.guns[i];
    SCOPED_TRACE(stats.name);
    GunBase* gun = gunAt(i);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(typeid(*gun), *kinds[i]);
    EXPECT_EQ(inventory->GamePlayGuns[i].get(), &rig.guns[i].gun->transform());
    EXPECT_EQ(gun->damage, stats.damage);
    EXPECT_EQ(gun->spreadAim, stats.spreadAim);
    EXPECT_EQ(gun->projectilecount, stats.projectilecount);
    EXPECT_EQ(gun->currentammo, stats.clipSize);
    EXPECT_EQ(gun->ammo, stats.ammo);
    EXPECT_EQ(gun->rayfirer.get(), eye);
    for (const auto& [name, state] : stats.states) EXPECT_FLOAT_EQ(rig.guns[i].animation->speed(name), state.speed) << name;
  }
  EXPECT_FLOAT_EQ(gunAt(1)->fireAnimSpeed, 1.1f);
  EXPECT_FLOAT_EQ(gunAt(3)->fireAnimSpeed, 1.1f) << "the pair's fire states";
  const auto* launcher = dynamic_cast<RPG*>(gunAt(7));
  EXPECT_EQ(launcher->projectile, *roster.guns[7].projectile);
  EXPECT_TRUE(launcher->explosion);
}

struct HeadShotCase {
  int gun;
  bool before;  // the switch as the previous gun left it
  bool after;
};

TEST_F(FitTest, EachBehaviourSetsTheHeadShotSwitchWhileInHand) {
  const HeadShotCase cases[] = {
      {1, false, true},   // assault rifle: on
      {2, true, false},   // shotgun: off
      {3, false, true},   // akimbo pair: on
      {5, true, false},   // machine gun: off
      {6, true, false},   // minigun: off
      {7, true, false},   // rocket launcher: off
      {0, true, true},    // pistol: left as it is
      {4, false, false},  // sniper rifle (a blaster): left as it is
  };
  settleSwitch();  // the saved gun 0 first
  for (const HeadShotCase& c : cases) {
    SCOPED_TRACE(roster.guns[static_cast<size_t>(c.gun)].name);
    level->CanHeadShot = c.before;
    inventory->PickUpWeapon(c.gun);
    settleSwitch();
    step(3);
    ASSERT_EQ(inventory->currentWeapon(), c.gun);
    EXPECT_EQ(level->CanHeadShot, c.after);
  }
}

}  // namespace
}  // namespace player_test
