// Per-level layouts of the train scene. Depends on engine core, the saved keys, the index guard and
// analytics.
#include "game/train/level_loader.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "game/core/index_guard.h"
#include "game/core/saved_keys.h"
#include "game/services/analytics.h"

namespace game {

std::optional<size_t> secondaryLevelEntry(size_t tableSize, std::string_view what) {
  if (tableSize == 0) {
    engine::logWarning("{} has no entries; nothing done for level {}", what, keys::Level_No.get());
    return std::nullopt;
  }
  return static_cast<size_t>(guardIndex(keys::Level_No.get(), tableSize, what));
}

void LevelLoader::start() {
  // A layout without a placement (or the reverse) is not a level: both tables must hold the entry.
  const std::optional<size_t> n =
      secondaryLevelEntry(std::min(Levels.size(), SpawnPoints.size()), "LevelLoader level");
  if (!n) return;
  const engine::Ref<engine::Transform>& spawn = SpawnPoints[*n];
  if (!Levels[*n] || !spawn) {
    engine::logWarning("LevelLoader: level {} has no layout or no spawn point", *n);
    return;
  }
  engine::instantiate(Levels[*n], spawn->position(), spawn->rotation());
  analytics().logEvent("GamePlay", "level Start", static_cast<int>(*n));
}

}  // namespace game
