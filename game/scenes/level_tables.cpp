#include "game/scenes/level_tables.h"

#include <cmath>

#include "engine/core/log.h"
#include "game/core/app_paths.h"
#include "game/scenes/data_file.h"

namespace game {

namespace {

constexpr int kMaxEnemies = 200;
constexpr float kMinTime = 10.0f;
constexpr float kMaxTime = 3600.0f;

float ramp(int level, float first, float last) {
  return first + (last - first) * static_cast<float>(level) / (kLevelsPerMode - 1);
}

int wholeRamp(int level, int first, int last) { return static_cast<int>(std::lround(ramp(level, first, last))); }

/// The array `key` when it is one, reporting a wrong shape; null means "use the built-in table".
const data::Json* table(const data::Checker& check, const data::Json& root, const char* key) {
  const data::Json* t = check.member(root, "", key, /*required=*/true);
  if (!t) return nullptr;
  if (!t->is_array()) {
    check.problem(key, "expected a list of " + std::to_string(kLevelsPerMode) + " entries; using the built-in table");
    return nullptr;
  }
  if (t->size() != kLevelsPerMode)
    check.problem(key, "has " + std::to_string(t->size()) + " entries, " + std::to_string(kLevelsPerMode) +
                           " needed; missing ones use the built-in values, extra ones are ignored");
  return t;
}

/// Entry `i` of a checked table, or null when the table is missing or too short.
const data::Json* entry(const data::Json* t, size_t i) { return t && i < t->size() ? &(*t)[i] : nullptr; }

}  // namespace

LevelTables defaultLevelTables() {
  LevelTables t;
  for (int i = 0; i < kLevelsPerMode; ++i) {
    t.enemies.push_back(wholeRamp(i, 3, 20));
    t.headShots.push_back(wholeRamp(i, 1, 8));
    t.times.push_back(5.0f * std::round(ramp(i, 90, 240) / 5.0f));  // whole five-second steps read better
  }
  return t;
}

LevelTables loadLevelTables(const std::string& path) {
  LevelTables tables = defaultLevelTables();
  const std::optional<data::Json> root = data::readJsonFile(path);
  const data::Checker check(path);
  if (!root || !root->is_object()) {
    if (root) check.problem("(top)", "expected an object holding LevelEnemies, LevelHeadShotsCount and LevelTime");
    engine::logWarning("DATA: {}: using the built-in level tables", path);
    return tables;
  }
  const data::Json* enemies = table(check, *root, "LevelEnemies");
  const data::Json* headShots = table(check, *root, "LevelHeadShotsCount");
  const data::Json* times = table(check, *root, "LevelTime");
  for (size_t i = 0; i < kLevelsPerMode; ++i) {
    int& e = tables.enemies[i];
    if (auto* v = entry(enemies, i)) e = check.whole(*v, data::fieldName("LevelEnemies", i), 1, kMaxEnemies, e);
    // A target above the level's enemies could never be met, so the second star would be lost.
    int& h = tables.headShots[i];
    h = std::min(h, e);
    if (auto* v = entry(headShots, i)) h = check.whole(*v, data::fieldName("LevelHeadShotsCount", i), 0, e, h);
    float& s = tables.times[i];
    if (auto* v = entry(times, i)) s = check.number(*v, data::fieldName("LevelTime", i), kMinTime, kMaxTime, s);
  }
  return tables;
}

std::string levelTablesPath() { return appPaths().dataDir + "/levels.json"; }

}  // namespace game
