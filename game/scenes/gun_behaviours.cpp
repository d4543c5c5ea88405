/*
 * Turns the gun roster's data and the built rig into working gun components. fitGunBehaviours
 * walks the roster and the rig by one shared index, and fitBehaviour chooses the component type
 * for each gun. addGun adds that component and runs the fits common to all guns: values, parts,
 * then poses. Guns with extra parts get a second fit afterwards, which may replace what the common
 * one set. Each gun object must already stand at its hold position, because the poses are measured
 * from it.
 */
#include "game/scenes/gun_behaviours.h"

#include <algorithm>

#include "game/player/akimbo_shooter.h"
#include "game/player/blaster.h"
#include "game/player/machinegun.h"
#include "game/player/minigun.h"
#include "game/player/rpg.h"
#include "game/player/shotgun.h"
#include "game/player/weaponselector.h"
#include "game/scenes/effect_templates.h"

namespace game {

namespace {

// Holds references only and is built as a temporary for one fitBehaviour call, so no gun may keep
// it.
struct Fit {
  const GunStats& stats;
  const GunParts& parts;
  const GunRigParts& rig;
  const GunWiring& with;
};

void fitStats(GunBase& gun, const GunStats& stats) {
  gun.damage = stats.damage;
  gun.range = stats.range;
  gun.force = stats.force;
  gun.spreadNormal = stats.spreadNormal;
  gun.spreadAim = stats.spreadAim;
  gun.recoil = stats.recoil;
  gun.projectilecount = stats.projectilecount;
  // The magazine starts full: a clipSize of 30 also gives a currentammo of 30, apart from the
  // reserve in ammo.
  gun.currentammo = gun.clipSize = stats.clipSize;
  gun.ammo = stats.ammo;
  gun.shellejectdelay = stats.shellejectdelay;
  gun.fireAnimSpeed = stats.state("fireAnim").speed;
}

void fitParts(GunBase& gun, const Fit& f) {
  const GunParts& p = f.parts;
  gun.myAudioSource = p.myAudioSource;
  gun.fireAudioSource = p.fireAudioSource;
  gun.fireSound = p.sounds.fire;
  gun.reloadSound = p.sounds.reload;
  gun.readySound = p.sounds.ready;
  gun.emptySound = p.sounds.empty;
  gun.pumpSound = p.sounds.pump;
  gun.muzzle = p.muzzle;
  gun.muzzlesmoke = p.muzzlesmoke;
  gun.shellPos = p.shellPos;
  gun.clipShell = p.clipShell;
  // From here on the values are not the gun's own: the rig and the wiring give every gun the same
  // objects.
  gun.shell = f.rig.shell;
  gun.weaponcamera = f.rig.weaponcamera;
  gun.grenadethrower = f.rig.grenadethrower;
  gun.meleeweapon = f.rig.meleeweapon;
  gun.rayfirer = f.with.rayfirer;
  gun.player = f.with.player;
  gun.recoilCamera = f.with.recoilCamera;
  gun.mainCamera = f.with.mainCamera;
  gun.TotalAmmo = f.with.totalAmmo;
  gun.Remaining_Ammo = f.with.remainingAmmo;
}

// Poses about where the gun object was built to be held: aimed, it comes to the centre line and up
// to the eye; running, it drops and swings in; put away, it sinks out of the view.
const engine::Vec3 kAimRaise{0.0f, 0.045f, -0.03f};
const engine::Vec3 kRunOffset{-0.04f, -0.05f, -0.03f};
const engine::Vec3 kRetractDrop{0.0f, -0.35f, -0.05f};
constexpr float kRunYaw = -25.0f;

// The aimed pose drops the sideways offset, while the others keep it. A hold of (0.10, -0.12,
// 0.30) gives aim (0, -0.075, 0.27), run (0.06, -0.17, 0.27) and retract (0.10, -0.47, 0.25).
void fitPoses(GunBase& gun, const engine::Vec3& hold) {
  gun.normalposition = hold;
  gun.aimposition = engine::Vec3(0.0f, hold.y, hold.z) + kAimRaise;
  gun.runposition = hold + kRunOffset;
  gun.runYrotation = kRunYaw;
  gun.retractPos = hold + kRetractDrop;
}

template <class Gun>
Gun& addGun(const Fit& f) {
  Gun& gun = f.parts.gun->addComponent<Gun>();
  fitStats(gun, f.stats);
  fitParts(gun, f);
  fitPoses(gun, f.parts.gun->transform().localPosition());
  return gun;
}

void fitShotgun(shotgun& gun, const GunParts& p) {
  gun.handshell = p.handshell;
  gun.reloadonceSound = p.sounds.reloadonce;
  gun.reloadlastSound = p.sounds.reloadlast;
}

void fitMachinegun(machinegun& gun, const GunParts& p) {
  gun.belt = p.belt;
  gun.reload2Sound = p.sounds.reload2;
}

// Must run after addGun, since fitStats also writes fireAnimSpeed. The first gun of the pair
// reuses the parts that fitParts put in the single-gun fields.
void fitAkimbo(akimboShooter& gun, const GunStats& stats, const GunParts& p) {
  gun.fireAnimSpeed = stats.state("fireAnim1").speed;  // the pair has no single fire state
  gun.fireAudioSource1 = p.fireAudioSource;
  gun.fireAudioSource2 = p.fireAudioSource2;
  gun.muzzle1 = p.muzzle;
  gun.muzzle2 = p.muzzle2;
  gun.muzzlesmoke1 = p.muzzlesmoke;
  gun.muzzlesmoke2 = p.muzzlesmoke2;
  gun.shellPos1 = p.shellPos;
  gun.shellPos2 = p.shellPos2;
}

void fitMinigun(minigun& gun, const GunParts& p) {
  gun.barrels = p.barrels;
  gun.servoAudioSource = p.servoAudioSource;
  gun.servosound = p.sounds.servo;
}

// Takes the whole Fit because the rocket comes from the rig, the launch point from the parts and
// the projectile from the stats; a roster entry without a projectile gets a default one.
void fitRPG(RPG& gun, const Fit& f) {
  gun.rocketBody = f.rig.rocket;
  gun.explosion = explosionTemplate();
  gun.projectilePos = f.parts.projectilePos;
  gun.projectile = f.stats.projectile.value_or(GunProjectile{});
}

// The component type is fixed at compile time, so a new behaviour needs its own case here; without
// one, its gun object gets no component.
void fitBehaviour(const Fit& f) {
  switch (f.stats.behaviour) {
    case GunBehaviour::blaster: addGun<blaster>(f); break;
    case GunBehaviour::genericShooter: addGun<genericShooter>(f); break;
    case GunBehaviour::shotgun: fitShotgun(addGun<shotgun>(f), f.parts); break;
    case GunBehaviour::machinegun: fitMachinegun(addGun<machinegun>(f), f.parts); break;
    case GunBehaviour::akimboShooter: fitAkimbo(addGun<akimboShooter>(f), f.stats, f.parts); break;
    case GunBehaviour::minigun: fitMinigun(addGun<minigun>(f), f.parts); break;
    case GunBehaviour::RPG: fitRPG(addGun<RPG>(f), f); break;
  }
}

void fitStateSpeeds(engine::ClipPlayer& clips, const GunStats& stats) {
  for (const auto& [name, state] : stats.states) clips.setSpeed(name, state.speed);
}

}  // namespace

void fitGunBehaviours(GunRigParts& rig, const GunRoster& roster, const GunWiring& with) {
  // The shorter list sets the limit: 8 roster guns with 7 rig guns fit 7.
  const size_t count = std::min(rig.guns.size(), roster.guns.size());
  // Without a player or its weaponselector the guns are still fitted, but no inventory lists them.
  auto* inventory = with.player ? with.player->gameObject().getComponent<weaponselector>() : nullptr;
  if (inventory) {
    inventory->GamePlayGuns.clear();
    inventory->switchsound = rig.switchSound;
  }
  for (size_t i = 0; i < count; ++i) {
    const GunParts& parts = rig.guns[i];
    // A gun without an object keeps its place, so every later gun keeps its index.
    if (inventory) inventory->GamePlayGuns.push_back(parts.gun ? &parts.gun->transform() : nullptr);
    if (!parts.gun) continue;
    if (parts.animation) fitStateSpeeds(*parts.animation, roster.guns[i]);
    fitBehaviour({roster.guns[i], parts, rig, with});
  }
}

}  // namespace game
