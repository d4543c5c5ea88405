// The navigation mesh stored beside each map (data/maps/<name>.nav), baked ahead of time by the
// bake_nav tool from the map as the gameplay scene builds it, so a level load reads the mesh instead
// of baking it. The hash a stored mesh carries covers the map file's bytes and the bake settings
// (engine::navSourceHash), so a map edited without a re-bake reads stale and is baked at load. The
// hash of each map file is computed once a run and kept while the file's size and modification time
// stay the same. Depends on engine/nav, map_builder.h, map_layout.h and map_nav_settings.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/nav/navigation_system.h"
#include "game/scenes/map_builder.h"
#include "game/scenes/map_nav_settings.h"

namespace game {

/// data/maps/<name>.nav in the game's data folder, beside the map file of `mode`.
std::string mapNavPath(int mode);
/// The hash the stored mesh of `mode` must carry for these settings; empty when the map file cannot
/// be read (its mode then plays a fallback floor, which is always baked). The map file is read only
/// when this run has not hashed it yet, or its size or modification time moved since; a file written
/// in the last couple of seconds is read every time, since it may change again within the file
/// system's timestamp granularity.
std::optional<uint64_t> mapNavHash(int mode, const engine::NavBakeSettings& settings = kMapNavBakeSettings);
/// How many times mapNavHash has read a map file in this run.
int mapNavHashFileReads();

/// Gives `nav` the mesh of the built `map` of `mode`: the stored one when its hash matches, else a
/// bake of the map's solid colliders, with a warning that the stored mesh wants re-baking.
/// False when neither gave walkable ground.
bool loadMapNav(engine::NavigationSystem& nav, const BuiltMap& map, int mode);

}  // namespace game
