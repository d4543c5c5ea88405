// The navigation bake settings of the gameplay maps, defined once: the app's navigation system bakes
// and loads with them at run time, tools/bake_nav.cpp bakes the stored meshes (data/maps/*.nav) with
// them offline, and a stored mesh's hash covers them, so any drift between the two would make every
// stored mesh read stale and be baked at load. The values are spelled out rather than taken from the
// engine's defaults so that a change there cannot move them either. Depends on engine/nav/nav_mesh.h.
#pragma once

#include "engine/nav/nav_mesh.h"

namespace game {

/// Human-sized soldiers on the maps' floors, stairs and ramps; cell sizes picked from the radius.
inline constexpr engine::NavBakeSettings kMapNavBakeSettings{
    .agentRadius = 0.5f,
    .agentHeight = 2.0f,
    .maxClimb = 0.4f,
    .maxSlope = 45.0f,
    .cellSize = 0.0f,
    .cellHeight = 0.0f,
    .tileCells = 64,
    .threads = 0,
};

}  // namespace game
