#include "game/scenes/map_nav.h"

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "game/core/app_paths.h"
#include "game/scenes/map_layout.h"

namespace game {

std::string mapNavPath(int mode) {
  std::string name = mapFileName(mode);
  name = name.substr(0, name.rfind('.')) + ".nav";
  return appPaths().dataDir + "/maps/" + name;
}

std::optional<uint64_t> mapNavHash(int mode, const engine::NavBakeSettings& settings) {
  const engine::FileRead<std::vector<uint8_t>> map = engine::readBinaryFile(mapLayoutPath(mode), engine::kTextFileCap);
  if (!map.ok()) return std::nullopt;
  return engine::navSourceHash(map.bytes, settings);
}

bool loadMapNav(engine::NavigationSystem& nav, const BuiltMap& map, int mode) {
  const std::optional<uint64_t> hash = mapNavHash(mode, nav.bakeSettings());
  if (hash && nav.load(mapNavPath(mode), *hash) == engine::NavLoadStatus::Loaded) return true;
  if (hash)
    engine::logWarning("GAMEPLAY: baking the navigation mesh of {} at load; run scripts/bake_nav.sh to store it",
                       mapFileName(mode));
  return nav.bake(solidTriangles(*map.root));
}

}  // namespace game
