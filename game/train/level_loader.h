// LevelLoader: places the layout of the secondary level chosen on the secondary level screen
// ("Level_No") at its spawn point before the first frame, and logs the level's start. Also the one
// reader of "Level_No" for the train scene's per-level tables, so every table is guarded alike.
// Depends on engine core (object templates), the saved keys, the index guard and analytics.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"

namespace game {

/// The entry of a per-level table of `tableSize` entries that "Level_No" picks: a stored value
/// outside the table uses the nearest entry (with a warning naming `what`); an empty table gives
/// nothing (with a warning), so callers skip the step instead of reading past it.
std::optional<size_t> secondaryLevelEntry(size_t tableSize, std::string_view what);

class LevelLoader : public engine::Component {
 public:
  // Set by the scene builder: one layout and one placement per level.
  std::vector<engine::Prefab> Levels;
  std::vector<engine::Ref<engine::Transform>> SpawnPoints;

  void start() override;
};

}  // namespace game
