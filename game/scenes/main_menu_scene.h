// The stand-in "MainMenu" scene (build index 1) until the real menus arrive: the game's title over a
// sky, the saved selection and coins, and a play button that loads "Gameplay" with whatever mode and
// level are stored — it stores nothing itself. Depends on engine/ui, engine/render, game/core
// and the map titles (map_layout.h).
#pragma once

#include "engine/core/scene.h"

namespace game {

/// Scene builder registered as "MainMenu".
void buildMainMenuScene(engine::SceneBuild& build);

}  // namespace game
