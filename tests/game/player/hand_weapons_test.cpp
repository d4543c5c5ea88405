// The knife and the grenade under the view, as the gun rig builds them: a swing strikes once, after
// its delay, and not again while it plays; a throw takes a grenade at once and lets it go after its
// delay, never with none left or while the throw plays; the grenade goes off after its fuse, and
// shots only wear it down; with "Sound" at 0 neither the swing nor the throw is heard.
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "game/core/saved_keys.h"
#include "game/player/grenade.h"
#include "game/player/melee_weapon.h"
#include "game/player/raycastfire.h"
#include "game/player/throwgrenade.h"
#include "game/player/weaponselector.h"
#include "game/scenes/effect_templates.h"
#include "game/scenes/gun_rig.h"
#include "game/scenes/impact_templates.h"
#include "player_fixture.h"

namespace player_test {
namespace {

// Drives the knife and the grenade thrower frame by frame and reads the results from the world:
// damage logged on a box, objects found by name, audio sources playing. SetUp puts an eye with the
// shot component above a floor and builds the gun rig under it. The order helper wakes a hand and
// sends its message, then step runs the frames in which delays and clips play out.
class HandWeaponsTest : public physics_test::PhysicsTest {
 protected:
  AnimationSystem& animation = engine.addSystem<AnimationSystem>(engine);
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  Transform* view = nullptr;
  GunRigParts rig;

  void SetUp() override {
    keys::Sound.set(1);
    floor();
    GameObject& eye = GameObject::create("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 1.6f, 0});
    fitShots(eye.addComponent<raycastfire>());
    view = &eye.transform();
    rig = buildGunObjects(*view, GunRoster{});
  }

  /// Shows a hand weapon and sends it its message, as the gun in hand does.
  void order(Transform& hand, const char* message) {
    hand.gameObject().setActive(true);
    hand.gameObject().broadcastMessage(message);
  }
  // The cast cuts the fraction off: at a 0.02 s frame, 0.35 s is 17.5 frames and gives 17. Checks
  // just before or after a delay therefore keep a margin of a few frames.
  int framesFor(float seconds) const { return static_cast<int>(seconds / kDt); }
};

TEST_F(HandWeaponsTest, ASwingStrikesOnceAfterItsDelayAndNotAgainWhileItPlays) {
  GameObject& target = box("Target", {0, 1.6f, 2.0f}, {3, 3, 0.5f}).gameObject();
  auto& log = target.addComponent<DamageLog>();
  auto& knife = *rig.meleeweapon->gameObject().getComponent<meleeWeapon>();
  order(*rig.meleeweapon, "melee");
  step(framesFor(knife.firedelay) - 2);
  EXPECT_TRUE(log.amounts.empty()) << "the blade has not come round yet";
  // This order comes about two frames before the strike is due. Were it accepted, it would either
  // restart the delay, leaving the log empty at the next check, or land a second hit later.
  order(*rig.meleeweapon, "melee");  // mid-swing: ignored
  step(4);
  EXPECT_EQ(log.amounts, std::vector<float>{raycastfire::kMeleeDamage});
  const float swing = rig.meleeweapon->gameObject().getComponent<ClipPlayer>()->length(rig.attackAnims[0]);
  // Waits out the clip and one more full delay, long enough for a strike from the refused order to
  // show up and for the next order to find the swing finished.
  step(framesFor(swing + knife.firedelay));
  EXPECT_EQ(log.amounts.size(), 1u) << "the ignored strike never lands";
  order(*rig.meleeweapon, "melee");
  step(framesFor(knife.firedelay) + 2);
  EXPECT_EQ(log.amounts.size(), 2u) << "a new swing once the last one is over";
}

TEST_F(HandWeaponsTest, AThrowTakesAGrenadeAtOnceAndLetsItGoAfterItsDelay) {
  GameObject& player = GameObject::create("Player");
  player.setTag("Player");
  auto& inventory = player.addComponent<weaponselector>();
  inventory.grenade = 1;
  auto& hand = *rig.grenadethrower->gameObject().getComponent<throwgrenade>();
  hand.inventory = inventory;
  const Vec3 release = rig.grenadethrower->position();

  order(*rig.grenadethrower, "throwstuff");
  EXPECT_EQ(inventory.grenade, 0);
  step(framesFor(hand.ejectdelay) - 2);
  EXPECT_EQ(GameObject::find("Grenade"), nullptr) << "still in the hand";
  // Refills the count so that a refusal can only come from the throw still playing, not from an
  // empty stock.
  inventory.grenade = 5;
  order(*rig.grenadethrower, "throwstuff");
  EXPECT_EQ(inventory.grenade, 5) << "no second throw while the throw plays";
  step(4);
  GameObject* thrown = GameObject::find("Grenade");
  ASSERT_NE(thrown, nullptr);
  EXPECT_LT(glm::distance(thrown->transform().position(), release), 0.3f);
  step(5);
  const Vec3 velocity = thrown->getComponent<Rigidbody>()->velocity();
  EXPECT_GT(velocity.z, 3.0f) << "thrown the way the view looks";
  EXPECT_GT(velocity.z, velocity.y);
  EXPECT_LT(glm::distance(thrown->transform().position(), player.transform().position() + Vec3(0, 1.6f, 0)), 3.0f);

  // Removes the first grenade, or the search by name at the end would find it and the last check
  // would fail.
  GameObject::destroy(*thrown);
  // Lets the throw clip run out, so that the empty stock is the only reason left for refusing the
  // next order.
  step(framesFor(rig.grenadethrower->gameObject().getComponent<ClipPlayer>()->length(throwgrenade::kThrowState)));
  inventory.grenade = 0;
  order(*rig.grenadethrower, "throwstuff");
  step(framesFor(hand.ejectdelay) + 2);
  EXPECT_EQ(inventory.grenade, 0);
  EXPECT_EQ(GameObject::find("Grenade"), nullptr) << "none left to throw";
}

// Covers two refusals in a row, first with the inventory reference not yet assigned, then with a
// count of zero; one wait at the end serves both.
TEST_F(HandWeaponsTest, AThrowWithNoInventoryOrNoGrenadeThrowsNothing) {
  auto& hand = *rig.grenadethrower->gameObject().getComponent<throwgrenade>();
  order(*rig.grenadethrower, "throwstuff");  // no player at all
  GameObject& player = GameObject::create("Player");
  player.setTag("Player");
  auto& inventory = player.addComponent<weaponselector>();
  inventory.grenade = 0;
  hand.inventory = inventory;
  order(*rig.grenadethrower, "throwstuff");
  step(framesFor(hand.ejectdelay) + 5);
  EXPECT_EQ(GameObject::find("Grenade"), nullptr);
  EXPECT_EQ(inventory.grenade, 0);
}

TEST_F(HandWeaponsTest, AGrenadeGoesOffAfterItsFuseAndShotsOnlyWearItDown) {
  GameObject& thrown = instantiate(grenadeTemplate(), {0, 0.2f, 5});
  // The Ref tests false once its object is destroyed, which a plain C++ reference cannot tell, so
  // thrown must not be used after the fuse has run out.
  const Ref<GameObject> live = thrown;
  const float fuse = thrown.getComponent<grenade>()->waitTime;
  step(framesFor(fuse * 0.5f));
  thrown.sendMessage("Damage", 500.0f);
  EXPECT_LT(thrown.getComponent<grenade>()->hitpoints, 0.0f);
  // Two halves rounded down lose less than two frames together, so this stops at least three
  // frames before the fuse ends, and the five frames that follow still carry past it.
  step(framesFor(fuse * 0.5f) - 3);
  EXPECT_TRUE(live) << "a shot grenade waits for its fuse";
  EXPECT_EQ(GameObject::find("Explosion"), nullptr);
  step(5);
  EXPECT_FALSE(live);
  GameObject* blast = GameObject::find("Explosion");
  ASSERT_NE(blast, nullptr);
  EXPECT_LT(glm::distance(blast->transform().position(), Vec3(0, 0, 5)), 0.5f) << "where the grenade lay";
}

TEST_F(HandWeaponsTest, TheSwingAndTheThrowAreHeardOnlyWithSoundOn) {
  GameObject& player = GameObject::create("Player");
  player.setTag("Player");
  auto& inventory = player.addComponent<weaponselector>();
  auto& hand = *rig.grenadethrower->gameObject().getComponent<throwgrenade>();
  auto& knife = *rig.meleeweapon->gameObject().getComponent<meleeWeapon>();
  hand.inventory = inventory;
  for (int sound : {0, 1}) {
    SCOPED_TRACE("Sound " + std::to_string(sound));
    keys::Sound.set(sound);
    order(*rig.grenadethrower, "throwstuff");
    order(*rig.meleeweapon, "melee");
    step();
    EXPECT_EQ(hand.myAudioSource->isPlaying(), sound == 1);
    EXPECT_EQ(knife.myAudioSource->isPlaying(), sound == 1);
    // Hides both hands and lets a second pass, so the next round's orders do not arrive during
    // this round's swing or throw.
    rig.grenadethrower->gameObject().setActive(false);
    rig.meleeweapon->gameObject().setActive(false);
    step(framesFor(1.0f));
  }
}

}  // namespace
}  // namespace player_test
