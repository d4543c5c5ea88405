// The templates shots spawn: one impact per surface (a mark lying flat on the surface, its up axis
// along the hit normal, and a puff of that surface's dust; water only splashes, "nodecal" surfaces
// only puff; glass also tinkles), the melee mark, the blood, the blood splash, the tracer line and the head-shot
// bullet with the camera that follows it. Impacts and tracers remove themselves after their
// lifetime; the bullet is removed by what it reaches or by the bullet camera's fallback.
// `fitShots` hands them all, and the head-shot sound, to a raycastfire.
// Depends on engine core, physics, render (mesh, camera, particles, line renderer), audio,
// game/player/cue_sound and game/player/raycastfire.
#pragma once

#include "engine/core/prefab.h"

namespace game {

class raycastfire;

inline constexpr float kImpactSeconds = 8.0f;
inline constexpr float kTracerSeconds = 0.05f;

engine::Prefab impactTemplate(const char* surface);
engine::Prefab bloodTemplate();
engine::Prefab meleeTemplate();
engine::Prefab bloodSplashTemplate();
engine::Prefab tracerTemplate();
/// The head-shot bullet: tagged "ActionBullet", a brass slug on a rigid body without gravity, a
/// trigger the hit zones feel, and a camera a little behind it drawn over the main view.
engine::Prefab headShotBulletTemplate();
inline constexpr int kBulletCameraDepth = 10;  // above the main view and the gun camera

/// Gives `shots` every impact, blood, tracer and bullet template and the head-shot bell.
void fitShots(raycastfire& shots);

}  // namespace game
