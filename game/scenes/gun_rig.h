// The carried guns as scene objects: one gun object per gun of the roster under the player's view
// (only the selected one is ever active), each with its model, an animation component holding the
// gun's states, its audio sources and clips, the muzzle flash and smoke, the casing ejection point,
// the magazine model and whatever its behaviour moves (belt cartridges, spinning barrels, the
// hand-held shell, the launch point); the grenade thrower and the melee weapon beside them; and the
// gun camera that draws the arms and gun over the world. The builder makes only the objects: the
// gun behaviours are attached to them afterwards from the same roster (`fitGunBehaviours`).
// Animation state names are the behaviours' clip field names ("fireAnim", "reloadAnim", ...).
// Depends on engine core, render, audio, animation and the gun roster.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "game/player/gun_roster.h"

namespace game {

/// Everything a gun behaviour is wired to, for one gun. References a gun's model does not have stay
/// null (a pistol has no belt; only the akimbo pair has the second muzzle).
struct GunParts {
  engine::Ref<engine::GameObject> gun;  // inactive, under the view
  engine::Ref<engine::ClipPlayer> animation;  // one state per entry of the gun's `states`
  engine::Ref<engine::AudioSource> myAudioSource, fireAudioSource, fireAudioSource2, servoAudioSource;
  engine::Ref<engine::Transform> muzzle, muzzle2;            // flash objects, hidden between shots
  engine::Ref<engine::Transform> muzzlesmoke, muzzlesmoke2;  // carry a ParticleSystem
  engine::Ref<engine::Transform> shellPos, shellPos2;        // casing ejection points
  engine::Ref<engine::Transform> clipShell;                  // magazine model
  engine::Ref<engine::Transform> handshell;                  // shotgun: the shell in the hand
  engine::Ref<engine::Transform> barrels;                    // minigun: the spinning cluster
  engine::Ref<engine::Transform> projectilePos;              // launcher: where the rocket leaves
  std::array<engine::Ref<engine::GameObject>, 8> belt;       // machine gun: cartridges 1..8
  struct Sounds {
    engine::AudioClipPtr fire, reload, ready, empty, pump, reload2, reloadonce, reloadlast, servo;
  } sounds;
};

struct GunRigParts {
  std::vector<GunParts> guns;  // by gun index, as the roster
  engine::Ref<engine::Transform> grenadethrower;  // inactive; a ClipPlayer whose default clip is "throwAnim"
  engine::Ref<engine::Transform> meleeweapon;     // inactive; a ClipPlayer with the swing states
  std::vector<std::string> attackAnims;           // the melee weapon's swing state names
  engine::AudioClipPtr attackSound, throwSound, switchSound;
  engine::Prefab shell;    // the casing
  engine::Prefab grenade;  // the thrown grenade, exploding after its fuse
  engine::Prefab rocket;   // the launcher's projectile
  engine::Ref<engine::Camera> weaponcamera;  // draws arms and guns over the main view
};

/// Builds the gun objects of `roster` under `view` (the main camera's object), all on the
/// "ViewModel" layer, which the view's own camera stops drawing; the arms wear `arms` (a plain
/// olive sleeve when null). Each gun object sits at its hold position and is left inactive.
GunRigParts buildGunObjects(engine::Transform& view, const GunRoster& roster,
                            const std::shared_ptr<engine::Material>& arms = nullptr);

}  // namespace game
