// The scenes of the game, registered by name and build index in one place so the app, tests and
// flows all see the same set. Depends on engine/core (SceneManager) and the scene builders.
#pragma once

#include "engine/core/scene.h"

namespace game {

/// Registers every scene: "Boot" (index 0: starts analytics, crash reporting and the log switch
/// for the whole run, then the boot steps go on to "StartGame" (5) and "Splash" (6)), "MainMenu"
/// (1), "Gameplay" (2), plus "Sandbox" (3, engine showcase) and "Empty" (100, nothing). Index 4
/// has no scene yet.
void registerGameScenes(engine::SceneManager& scenes);

}  // namespace game
