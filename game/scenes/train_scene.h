// The "TrainMission" scene (build index 4, the secondary screens' train mode): one train mission
// of data/train_levels.json, the one the saved "Level_No" picks. The scene holds the sky of the
// level's time of day, the ground, the train (locomotive, the wagons the levels pull, the cab
// inside, its lights and sounds, the rider with the free-look cab camera, the chosen gun and the two
// outside camera rigs), the HUD and panels, and the mission object: LevelLoader with a layout per
// level, the switch table, the objective, the objects each level removes, CoinsWin and the mission
// controller. Depends on engine core/render/audio/nav, game/train, game/cameras, game/audio,
// game/secondary (the chosen gun) and the train art, layout and HUD builders.
#pragma once

#include "engine/core/scene.h"

namespace game {

/// Scene builder registered as "TrainMission".
void buildTrainScene(engine::SceneBuild& build);

}  // namespace game
