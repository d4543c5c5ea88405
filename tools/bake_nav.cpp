// Bakes the navigation mesh of every gameplay map, built as the gameplay scene builds it, and stores
// it beside the map as data/maps/<name>.nav with the hash of the map file and the bake settings:
// `bake_nav [data folder]` (scripts/bake_nav.sh runs it on the source tree's data/). Exits non-zero
// when a map cannot be read, gives no walkable ground or its mesh cannot be written. Depends on the
// game library (app paths and asset folder, gun roster, map layout, builder, stored-mesh paths and the
// bake settings the game runs on, game/scenes/map_nav_settings.h) and engine/nav.
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"
#include "game/core/app_paths.h"
#include "game/core/app_setup.h"
#include "game/core/game_modes.h"
#include "game/player/gun_roster.h"
#include "game/scenes/map_builder.h"
#include "game/scenes/map_layout.h"
#include "game/scenes/map_nav.h"
#include "game/scenes/map_nav_settings.h"

namespace {

/// Bakes and stores the mesh of `mode`; false, with the reason printed, when it could not.
bool bakeMap(int mode, const game::GunRoster& guns) {
  const std::optional<uint64_t> hash = game::mapNavHash(mode, game::kMapNavBakeSettings);
  if (!hash) {
    std::fprintf(stderr, "bake_nav: %s cannot be read\n", game::mapLayoutPath(mode).c_str());
    return false;
  }
  const game::MapLayout layout = game::loadMapLayout(game::mapLayoutPath(mode), game::kModeTitles[mode]);
  const game::BuiltMap built = game::buildMap(layout, mode, guns);
  engine::NavMesh mesh;
  const bool baked = mesh.bake(game::solidTriangles(*built.root), game::kMapNavBakeSettings);
  engine::GameObject::destroy(*built.root);
  const std::string path = game::mapNavPath(mode);
  if (!baked) std::fprintf(stderr, "bake_nav: %s gave no walkable ground\n", layout.file.c_str());
  if (!baked || !mesh.save(path, *hash)) return false;
  std::printf("%s: %d polygons in %d tiles, hash %016llx\n", path.c_str(), mesh.polygonCount(), mesh.tileCount(),
              static_cast<unsigned long long>(*hash));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: bake_nav [data folder]\n");
    return 2;
  }
  game::AppPaths paths;
  if (argc == 2) paths.dataDir = argv[1];
  game::setAppPaths(paths);
  game::useAssetFolder(paths.assetDir);  // the pickups' sounds
  engine::Engine engine;
  engine.addSystem<engine::PhysicsWorld>();  // the maps' colliders give their triangles through it
  const game::GunRoster guns = game::loadGunRoster(game::gunRosterPath());
  bool ok = true;
  for (int mode = 0; mode < game::kModeCount; ++mode) ok = bakeMap(mode, guns) && ok;
  return ok ? 0 : 1;
}
