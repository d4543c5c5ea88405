// The "MainMenu" scene (build index 1): a 3D backdrop seen by the menu camera, with the middle of the
// view left free for the character and gun displays, and the menu canvas carrying MainMenuController
// with the menu music (audio source 0), the click (source 1), MainMenuSound and SoundsControl, and
// every panel of the menu. At an opening that lands on the main menu panel with a daily reward to
// collect, the daily reward panel shows instead. The named objects and what each button calls are
// listed in docs/main-menu.md. Depends on engine core/render/audio/ui, the menu, audio and service
// components and main_menu_panels.h.
#pragma once

#include "engine/core/scene.h"

namespace game {

/// Scene builder registered as "MainMenu".
void buildMainMenuScene(engine::SceneBuild& build);

}  // namespace game
