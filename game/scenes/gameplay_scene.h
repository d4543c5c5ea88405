// The "Gameplay" scene: one level of the saved mode, built as an editor would have saved it. It holds
// all four maps with their player starts and enemy spawning groups (hidden; the level controller
// shows the selected ones), the level controller with its timer, music, click sound and sky, the
// HUD, the panels, the player rig and the enemy templates. The work is split in steps — data,
// each map, the navigation mesh (stored with the map, baked only as a fallback), HUD, panels, player
// — so a background load reports true progress.
// Depends on game/scenes (data, maps, HUD, panels, stand-ins), game/gameplay and engine/nav.
#pragma once

#include "engine/core/scene.h"

namespace game {

/// Scene builder registered as "Gameplay".
void buildGameplayScene(engine::SceneBuild& build);

}  // namespace game
