// The secondary level screen's UI: the panel "LevelSelection" with its LevelSelection component, a
// grid of level buttons ("Level1" onward, each with its "Lock" mark), BACK to the mode screen, and
// the loading screen "LoadingScreen" with the Loading component a level pick points at its scene.
// Depends on engine/ui, scene_ui.h, LevelSelection and Loading.
#pragma once

#include "engine/core/engine.h"
#include "game/secondary/level_selection.h"

namespace game {

/// Level buttons on the screen: the train missions have this many levels.
inline constexpr int kSecondaryLevels = 10;

/// Builds the level panel and the loading screen; `modePanel` is where BACK returns.
LevelSelection& buildLevelScreen(engine::Transform& canvas, engine::GameObject& modePanel);

}  // namespace game
