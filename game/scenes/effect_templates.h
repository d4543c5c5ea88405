// The effect templates guns and grenades spawn: the casing ("Shell": a brass case with a light rigid
// body and the landing rings, moving to "Ignore Raycast" once it lies so shots pass it) and the
// explosion ("Explosion": a fire burst and smoke thrown upward, a flickering fire light, and the
// blast with its push, damage and sound), the thrown hand grenade ("Grenade": a light rigid ball
// whose fuse ends in that explosion) and the launcher's rocket ("Rocket": the body alone; the gun
// fits what makes it fly and burst at launch). Each template loads its clips once; the explosions of
// one template share their blast list, so no two in a row sound the same. Also the quiet audio
// source every scene builder gives its objects.
// Depends on engine core, physics, audio, render, game/player (shell, explosionForce, Lightflicker,
// grenade) and art_meshes.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/prefab.h"

namespace game {

/// An audio source on `on` that stays silent until something plays it.
engine::AudioSource& quietSource(engine::GameObject& on, bool loop = false);

engine::Prefab shellTemplate();
engine::Prefab explosionTemplate();
engine::Prefab grenadeTemplate();
engine::Prefab rocketTemplate();

}  // namespace game
