// One train mission's layout as a template for LevelLoader: the line with its rails and sleepers,
// both tracks of every junction (their track colliders in the switch table, a signal on the one
// set, a blockade on the one the level closes), the trigger volumes along the way (the briefing at
// the start, "junction ahead" that makes the junction's pair current, the indicator that stops the
// train for the choice, the checker on the points, the raiders' warning and the station), the
// raiders on their posts beside the line, the platforms with their walkers, the buffer stop and
// the trees. Depends on engine core/physics/render, game/train, game/actors, map_builder (walkers),
// the soldier templates and train_art.
#pragma once

#include "engine/core/prefab.h"
#include "engine/ui/button.h"
#include "game/train/objective_triggers.h"
#include "game/train/swtich_controller.h"
#include "game/train/train_levels.h"
#include "game/train/train_mission.h"

namespace game {

/// What a layout binds its pieces to; all of it lives in the scene outside the layout.
struct TrainLayoutLinks {
  engine::Ref<SwtichController> switches;
  engine::Ref<TrainMission> mission;
  engine::Ref<GameObjective> objective;  // the level's entry gets the raiders and the horn to show
  engine::Ref<engine::Transform> raiderTarget;  // what the raiders aim at
  engine::Ref<engine::Transform> promptCanvas;  // each junction's prompt is built under it
  engine::Ref<engine::Button> lockedDuringPrompt;  // the HUD button a junction prompt locks
  engine::Ref<engine::GameObject> horn;  // shown by the briefing's trigger
};

/// The template of level `index` (the objective entry it fills) from its plan.
engine::Prefab trainLevelLayout(const TrainLevelPlan& plan, size_t index, const TrainLayoutLinks& links);

/// Where the station trigger stands, in metres before the buffer: the train brakes from there.
inline constexpr float kStationTriggerLead = 22.0f;

/// Messages the layout's triggers type out.
inline constexpr const char* kRaidersWarning = "RAIDERS AHEAD! SHOOT THEM BEFORE THEY STOP THE TRAIN.";

}  // namespace game
