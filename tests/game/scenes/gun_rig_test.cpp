// The gun objects under the view, built from the shipped roster: every gun has every state its
// behaviour plays, at the roster's lengths and speeds, its own sounds, and the parts its behaviour
// moves; all start hidden on the view's own layer, which only the gun camera draws, after the main
// camera and over it. The thrower and the knife are ready to be shown, and the templates are whole.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/game_layers.h"
#include "game/player/grenade.h"
#include "game/player/melee_weapon.h"
#include "game/player/throwgrenade.h"
#include "game/scenes/gun_rig.h"

namespace {

using namespace engine;
using namespace game;

/// The states each behaviour plays on its gun's animation.
const std::map<GunBehaviour, std::vector<std::string>> kStatesPlayed = {
    {GunBehaviour::blaster, {"fireAnim", "pumpAnim", "reloadAnim", "readyAnim", "hideAnim"}},
    {GunBehaviour::genericShooter, {"fireAnim", "reloadAnim", "readyAnim", "hideAnim"}},
    {GunBehaviour::machinegun, {"fireAnim", "reloadAnim", "reload2Anim", "readyAnim", "hideAnim"}},
    {GunBehaviour::shotgun,
     {"fireAnim", "pumpAnim", "toreloadAnim", "reloadonceAnim", "reloadlastAnim", "readyAnim", "hideAnim"}},
    {GunBehaviour::akimboShooter, {"fireAnim1", "fireAnim2", "reloadAnim", "readyAnim", "hideAnim"}},
    {GunBehaviour::minigun, {"fireAnim", "reloadAnim", "readyAnim", "hideAnim"}},
    {GunBehaviour::RPG, {"fireAnim", "reloadAnim", "readyAnim", "hideAnim"}},
};

// The members are declared in the order they need one another. The physics world joins the engine
// while the fixture is constructed, before SetUp builds the guns, and the rig is destroyed before
// the engine.
class GunRigTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& world = engine.addSystem<PhysicsWorld>();
  const GunRoster roster = loadGunRoster(gunRosterPath());
  Camera* main = nullptr;
  GunRigParts rig;

  void SetUp() override {
    GameObject& eye = GameObject::create("Main Camera");
    eye.setTag("MainCamera");
    main = &eye.addComponent<Camera>();
    // The builder gets the eye's transform and hangs the guns and their camera under it. The
    // fixture sets no culling mask on the main camera, so the mask checked later is the one it has
    // once the rig is built.
    rig = buildGunObjects(eye.transform(), roster);
  }

  // Walks the object and everything below it, stopping at the first one on another layer. One
  // stray child is enough to fail, since the gun camera would not draw a part off the view's
  // layer.
  static bool allOnLayer(const GameObject& o, int layer) {
    if (o.layer() != layer) return false;
    for (const Transform* child : o.transform().children())
      if (!allOnLayer(child->gameObject(), layer)) return false;
    return true;
  }
};

// A failed ASSERT here leaves only this function; the test that called it still goes on to the
// parts and sounds of the same gun.
void expectStates(const GunParts& gun, const GunStats& stats) {
  ASSERT_TRUE(gun.animation);
  // at() throws for a behaviour without a row in kStatesPlayed, so a new behaviour needs its row
  // there before a roster gun can use it.
  for (const std::string& state : kStatesPlayed.at(stats.behaviour)) {
    SCOPED_TRACE(state);
    ASSERT_TRUE(gun.animation->hasState(state));
    EXPECT_FLOAT_EQ(gun.animation->length(state), stats.state(state).length);
    EXPECT_FLOAT_EQ(gun.animation->speed(state), stats.state(state).speed);
  }
  EXPECT_FALSE(gun.animation->playAutomatically()) << "the behaviour plays each state itself";
}

// Checks that compare bool(part) with a condition work both ways: a part too many fails just as a
// missing one does. A minigun, for example, must have barrels and a servo source, and a gun of
// another behaviour must have neither.
void expectParts(const GunParts& gun, const GunStats& stats) {
  const GunBehaviour b = stats.behaviour;
  const bool pair = b == GunBehaviour::akimboShooter;
  EXPECT_TRUE(gun.myAudioSource && gun.fireAudioSource);
  EXPECT_EQ(bool(gun.fireAudioSource2), pair);
  EXPECT_EQ(bool(gun.servoAudioSource), b == GunBehaviour::minigun);
  ASSERT_TRUE(gun.muzzle && gun.muzzlesmoke);
  EXPECT_FALSE(gun.muzzle->gameObject().activeSelf()) << "the flash shows only as a shot leaves";
  EXPECT_NE(gun.muzzlesmoke->gameObject().getComponent<ParticleSystem>(), nullptr);
  EXPECT_EQ(bool(gun.muzzle2) && bool(gun.muzzlesmoke2) && bool(gun.shellPos2), pair);
  EXPECT_EQ(bool(gun.shellPos), b != GunBehaviour::RPG) << "the launcher throws out no casing";
  EXPECT_EQ(bool(gun.clipShell), b != GunBehaviour::shotgun);
  EXPECT_EQ(bool(gun.handshell), b == GunBehaviour::shotgun);
  if (gun.handshell) {
    EXPECT_FALSE(gun.handshell->gameObject().activeSelf());
  }
  EXPECT_EQ(bool(gun.barrels), b == GunBehaviour::minigun);
  EXPECT_EQ(bool(gun.projectilePos), b == GunBehaviour::RPG);
  // On a machinegun each place in the belt must hold a cartridge; on other guns each must be
  // empty.
  for (const Ref<GameObject>& cartridge : gun.belt) EXPECT_EQ(bool(cartridge), b == GunBehaviour::machinegun);
  // Every part moves with the gun.
  for (const Transform* t : {gun.muzzle.get(), gun.muzzle2.get(), gun.shellPos.get(), gun.clipShell.get(),
                             gun.handshell.get(), gun.barrels.get(), gun.projectilePos.get()})
    if (t) {
      // Parts that this gun's behaviour lacks are null and are passed over here.
      EXPECT_TRUE(t->isChildOf(gun.gun->transform()));
    }
}

// What is expected follows from the gun's own states in the roster: a gun with reload2Anim must
// have a reload2 clip, and one without it must not. A gun with reloadonceAnim loads in steps and
// needs both the reloadonce and the reloadlast clip.
void expectSounds(const GunParts& gun, const GunStats& stats) {
  const auto has = [&](const char* state) { return stats.states.contains(state); };
  const GunParts::Sounds& s = gun.sounds;
  EXPECT_TRUE(s.fire && s.ready && s.empty) << "every clip named is a file that loads";
  EXPECT_EQ(bool(s.reload), has("reloadAnim"));
  EXPECT_EQ(bool(s.reload2), has("reload2Anim"));
  EXPECT_EQ(bool(s.reloadonce) && bool(s.reloadlast), has("reloadonceAnim"));
  EXPECT_EQ(bool(s.servo), stats.behaviour == GunBehaviour::minigun);
  // Checked in one direction only: a gun of another behaviour passes with or without a pump clip.
  if (stats.behaviour == GunBehaviour::shotgun) {
    EXPECT_TRUE(s.pump);
  }
}

TEST_F(GunRigTest, EveryGunHasTheStatesPartsAndSoundsItsBehaviourUsesAndStartsHidden) {
  ASSERT_EQ(rig.guns.size(), roster.guns.size());
  std::map<std::string, std::string> fireSoundOf;  // clip -> model
  // rig.guns and roster.guns run in step, so index i is the same gun in both, and the size check
  // above keeps it in range.
  for (size_t i = 0; i < roster.guns.size(); ++i) {
    const GunStats& stats = roster.guns[i];
    const GunParts& gun = rig.guns[i];
    SCOPED_TRACE(stats.name);
    ASSERT_TRUE(gun.gun);
    EXPECT_FALSE(gun.gun->activeSelf()) << "the inventory shows the one in hand";
    EXPECT_EQ(gun.gun->transform().parent(), &main->transform());
    EXPECT_TRUE(allOnLayer(*gun.gun, layers::kViewModel));
    EXPECT_NE(gun.gun->getComponentInChildren<MeshRenderer>(true), nullptr);
    expectStates(gun, stats);
    expectParts(gun, stats);
    expectSounds(gun, stats);
    if (gun.sounds.fire) {
      // Each gun sounds its own; only the pair shares the pistol's shot.
      const std::string family = stats.model == "akimbo" ? "pistol" : stats.model;
      // emplace stores the family only for a clip not seen before; otherwise it returns the
      // earlier entry. When the akimbo pair and the pistol use one clip, fresh is false for the
      // second of them, but both families are "pistol", so it passes. A third model firing that
      // clip would fail.
      auto [at, fresh] = fireSoundOf.emplace(gun.sounds.fire->name(), family);
      EXPECT_TRUE(fresh || at->second == family) << gun.sounds.fire->name() << " also fires the " << at->second;
    }
  }
}

TEST_F(GunRigTest, TheGunCameraDrawsOnlyTheViewsLayerAfterTheMainCameraKeepingItsPicture) {
  ASSERT_TRUE(rig.weaponcamera);
  const Camera& guns = *rig.weaponcamera;
  EXPECT_TRUE(guns.transform().isChildOf(main->transform())) << "it looks where the view looks";
  EXPECT_GT(guns.depth(), main->depth());
  EXPECT_EQ(guns.clearFlags(), CameraClear::DepthOnly);
  // The two cameras divide the layers: the gun camera has exactly the view's bit, and the main
  // camera has that bit off. Bit 0 still being on shows that the main mask was not cleared
  // altogether.
  EXPECT_EQ(guns.cullingMask(), Layers::bit(layers::kViewModel));
  EXPECT_EQ(main->cullingMask() & Layers::bit(layers::kViewModel), 0u) << "the world camera never draws the gun";
  EXPECT_NE(main->cullingMask() & Layers::bit(0), 0u);
  EXPECT_LT(guns.nearClipPlane(), 0.05f) << "a gun a few centimetres from the eye is not cut";
}

TEST_F(GunRigTest, TheThrowerAndTheKnifeWaitHiddenWithTheirAnimationsReady) {
  ASSERT_TRUE(rig.grenadethrower && rig.meleeweapon);
  for (const Transform* hand : {rig.grenadethrower.get(), rig.meleeweapon.get()}) {
    SCOPED_TRACE(hand->gameObject().name());
    EXPECT_FALSE(hand->gameObject().activeSelf());
    EXPECT_TRUE(allOnLayer(hand->gameObject(), layers::kViewModel));
    const ClipPlayer* animation = hand->gameObject().getComponent<ClipPlayer>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->playAutomatically()) << "showing the hand must not start the move it is told to make";
  }
  const ClipPlayer& throwing = *rig.grenadethrower->gameObject().getComponent<ClipPlayer>();
  EXPECT_EQ(throwing.defaultClip(), throwgrenade::kThrowState);
  const throwgrenade& thrower = *rig.grenadethrower->gameObject().getComponent<throwgrenade>();
  EXPECT_LT(thrower.ejectdelay, throwing.length(throwing.defaultClip())) << "the grenade leaves before the hand is put away";
  EXPECT_TRUE(thrower.projectile && thrower.throwSound && thrower.myAudioSource);

  const ClipPlayer& swinging = *rig.meleeweapon->gameObject().getComponent<ClipPlayer>();
  // At least two swings are wanted, and the check also keeps front() from being called on an empty
  // list. The knife must then hold the same names in the same order as the rig.
  ASSERT_GE(rig.attackAnims.size(), 2u);
  EXPECT_EQ(swinging.defaultClip(), rig.attackAnims.front());
  const meleeWeapon& knife = *rig.meleeweapon->gameObject().getComponent<meleeWeapon>();
  EXPECT_EQ(knife.attackAnims, rig.attackAnims);
  for (const std::string& swing : rig.attackAnims) {
    EXPECT_TRUE(swinging.hasState(swing));
    EXPECT_LT(knife.firedelay, swinging.length(swing)) << "the blade lands while the knife is out";
  }
  EXPECT_TRUE(knife.attackSound && knife.myAudioSource && knife.rayfirer);
  EXPECT_TRUE(rig.attackSound && rig.throwSound && rig.switchSound);
}

TEST_F(GunRigTest, TheTemplatesAreWhole) {
  ASSERT_TRUE(rig.shell && rig.grenade && rig.rocket);
  GameObject& grenadeObject = instantiate(rig.grenade, {0, 5, 0});
  const grenade* fuse = grenadeObject.getComponent<grenade>();
  ASSERT_NE(fuse, nullptr);
  EXPECT_TRUE(fuse->explosion);
  GameObject& rocket = instantiate(rig.rocket, {0, 5, 3});
  // Fails on a component other than a collider, a body or a mesh renderer, so a script added to
  // the rocket template itself breaks this test. Components on its children are not looked at.
  for (const auto& c : rocket.components())  // the gun fits what makes it fly and burst
    EXPECT_TRUE(dynamic_cast<Collider*>(c.get()) || dynamic_cast<Rigidbody*>(c.get()) ||
                dynamic_cast<MeshRenderer*>(c.get()));
  for (GameObject* o : {&grenadeObject, &rocket}) {
    SCOPED_TRACE(o->name());
    EXPECT_NE(o->getComponent<Rigidbody>(), nullptr);
    EXPECT_NE(o->getComponent<Collider>(), nullptr);
    EXPECT_NE(o->getComponentInChildren<MeshRenderer>(), nullptr);
  }
}

}  // namespace
