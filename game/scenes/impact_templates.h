// The templates shots spawn: one impact per surface (a mark lying flat on the surface, its up axis
// along the hit normal, and a puff of that surface's dust; water only splashes, "nodecal" surfaces
// only puff), the melee mark, the blood, the blood splash and the tracer line. Impacts and tracers
// remove themselves after their lifetime. `fitShots` hands them all to a raycastfire.
// Depends on engine core, render (mesh, particles, line renderer) and game/player/raycastfire.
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

/// Gives `shots` every impact, blood and tracer template.
void fitShots(raycastfire& shots);

}  // namespace game
