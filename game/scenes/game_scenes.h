// The scenes of the game, registered by name and build index in one place so the app, tests and
// flows all see the same set. Depends on engine/core (SceneManager) and the scene builders.
#pragma once

#include "engine/core/scene.h"

namespace game {

/// Registers every scene: the game's own, plus "Sandbox" (engine showcase) and "Empty" (nothing).
void registerGameScenes(engine::SceneManager& scenes);

}  // namespace game
