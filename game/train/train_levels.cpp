/*
 * Turns the JSON level list into plans and reports what it has to mend or drop. Each object in the
 * "levels" array is read field by field, and the line's length comes before the junctions and
 * raiders because both are placed against it. The field path grows with each nesting step, so a
 * reported problem points at the exact entry. When no entry yields a plan, one built-in plan is
 * returned instead, so callers can rely on at least one.
 */
#include "game/train/train_levels.h"

#include <algorithm>

#include "game/core/app_paths.h"
#include "game/scenes/data_file.h"

namespace game {
namespace {

using data::Json;

// This plan skips the checks in readJunctions, so it has to fit by itself: on the default 230 m
// line the tracks part at 120 and meet at 170, before the platform begins at 200. The briefing
// names the open side and must change with it.
TrainLevelPlan builtInLevel() {
  TrainLevelPlan plan;
  plan.name = "FIRST RUN";
  plan.briefing = "Drive the train to the station. At the junction take the LEFT track.";
  plan.junctions.push_back({120.0f, TrackSide::Left});
  return plan;
}

/// The text `key` of `entry`; absent reads `fallback` quietly.
std::string optionalText(const Json& entry, const data::Checker& check, const std::string& field, const char* key,
                         const std::string& fallback) {
  const Json* v = check.member(entry, field, key);
  return v ? check.text(*v, data::fieldName(field, key), fallback) : fallback;
}

// The match is exact, so "Dusk" is reported and read as day.
TimeOfDay timeOfDay(const Json& entry, const data::Checker& check, const std::string& field) {
  const std::string t = optionalText(entry, check, field, "time", "day");
  if (t == "dusk") return TimeOfDay::Dusk;
  if (t == "night") return TimeOfDay::Night;
  if (t != "day") check.problem(data::fieldName(field, "time"), "not day, dusk or night; day is used");
  return TimeOfDay::Day;
}

/// The junctions in order, each clear of the one before and of the station.
void readJunctions(const Json& entry, const data::Checker& check, const std::string& field, TrainLevelPlan& plan) {
  const Json* list = check.member(entry, field, "junctions");
  if (!list) return;
  const std::string listField = data::fieldName(field, "junctions");
  if (!list->is_array()) return check.problem(listField, "not a list");
  float clearFrom = kFirstJunctionAt;
  // The tracks must meet again before the platform: a 230 m line gives 230 - 30 - 50 = 150. The
  // shortest line allowed, 150 m, gives 70, which leaves room for one junction at exactly 70.
  const float lastParting = plan.length - kStationLength - kJunctionSpan;
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string f = data::fieldName(listField, i);
    const Json& j = (*list)[i];
    if (!j.is_object()) {
      check.problem(f, "not an object");
      continue;
    }
    if (!check.member(j, f, "at", true)) continue;
    // The fallback of -1 lies below clearFrom, so the room test also drops a junction whose
    // position fell back.
    const float at = check.number(j, f, "at", 0.0f, 100000.0f, -1.0f);
    if (plan.junctions.size() == kMaxJunctions || at < clearFrom || at > lastParting) {
      check.problem(f, "no room for this junction on the line; left out");
      continue;
    }
    const std::string open = optionalText(j, check, f, "open", "left");
    if (open != "left" && open != "right") check.problem(data::fieldName(f, "open"), "not left or right; left is used");
    plan.junctions.push_back({at, open == "right" ? TrackSide::Right : TrackSide::Left});
    // A junction kept at 70 ends at 120, so the next may part from 125 on. Dropped junctions do
    // not reach this line and take up no room. The list is not sorted: a junction listed after one
    // further along is left out.
    clearFrom = at + kJunctionSpan + 5.0f;
  }
}

void readRaiders(const Json& entry, const data::Checker& check, const std::string& field, TrainLevelPlan& plan) {
  const Json* list = check.member(entry, field, "raiders");
  if (!list) return;
  const std::string listField = data::fieldName(field, "raiders");
  if (!list->is_array()) return check.problem(listField, "not a list");
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string f = data::fieldName(listField, i);
    const Json& r = (*list)[i];
    if (!r.is_object()) {
      check.problem(f, "not an object");
      continue;
    }
    if (!check.member(r, f, "at", true)) continue;
    const float at = check.number(r, f, "at", 20.0f, plan.length - kStationLength, -1.0f);
    if (at < 0.0f) continue;  // logged: off the line
    // A side of 0 is within the range and counts as 1, so the plan holds only -1 or 1.
    plan.raiders.push_back({at, check.whole(r, f, "side", -1, 1, 1) < 0 ? -1 : 1});
  }
}

TrainLevelPlan readLevel(const Json& entry, const data::Checker& check, const std::string& field) {
  TrainLevelPlan plan;
  plan.name = optionalText(entry, check, field, "name", "TRAIN MISSION");
  plan.briefing = optionalText(entry, check, field, "briefing", "");
  plan.time = timeOfDay(entry, check, field);
  // Must stay ahead of readJunctions and readRaiders, which use plan.length for their limits.
  plan.length = check.number(entry, field, "length", 150.0f, 2000.0f, plan.length);
  plan.speed = check.number(entry, field, "speed", 2.0f, 30.0f, plan.speed);
  plan.coins = check.whole(entry, field, "coins", 0, 100000, plan.coins);
  plan.walkers = check.whole(entry, field, "walkers", 0, 8, plan.walkers);
  readJunctions(entry, check, field, plan);
  readRaiders(entry, check, field, plan);
  return plan;
}

}  // namespace

std::string trainLevelsPath() { return appPaths().dataDir + "/train_levels.json"; }

std::vector<TrainLevelPlan> loadTrainLevels(const std::string& path) {
  const data::Checker check(path);
  std::vector<TrainLevelPlan> plans;
  const std::optional<Json> file = data::readJsonFile(path);
  const Json* list = file ? check.member(*file, "", "levels", true) : nullptr;
  if (list && !list->is_array()) check.problem("levels", "not a list");
  if (list && list->is_array())
    for (size_t i = 0; i < list->size(); ++i) {
      const std::string field = data::fieldName("levels", i);
      if ((*list)[i].is_object()) plans.push_back(readLevel((*list)[i], check, field));
      else check.problem(field, "not an object");
    }
  // Covers an unreadable file, a missing or empty list and a list without objects. An empty object
  // still counts as a level.
  if (plans.empty()) plans.push_back(builtInLevel());
  return plans;
}

}  // namespace game
