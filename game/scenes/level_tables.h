// The per-level tables of the gameplay scene — enemies to kill, the head-shot target and the mission
// time of each of the 30 levels a mode has — read from data/levels.json. Every mode shares them.
// Bad entries are reported (file, field, problem) and replaced by the built-in ramp, so a level
// always has at least one enemy, a reachable head-shot target and time on the clock.
// Depends on game/scenes/data_file.h.
#pragma once

#include <string>
#include <vector>

namespace game {

/// Levels in every mode; the menus store level indices 0 to 29.
inline constexpr int kLevelsPerMode = 30;

struct LevelTables {
  std::vector<int> enemies;    // GameManager::LevelEnemies
  std::vector<int> headShots;  // GameManager::LevelHeadShotsCount
  std::vector<float> times;    // GameManager::LevelTime, seconds
};

/// The built-in ramp: 3 to 20 enemies, 1 to 8 head shots, 90 s to 240 s.
LevelTables defaultLevelTables();
/// The tables in `path`, checked entry by entry.
LevelTables loadLevelTables(const std::string& path);
/// data/levels.json in the game's data folder.
std::string levelTablesPath();

}  // namespace game
