// The secondary home screen's UI under a canvas: the home panel "MainMenuPanel" (PLAY, SETTINGS,
// EXIT, MAIN MENU and the coin counter), the settings panel "SettingPanel", the exit dialog
// "ExitPanel" with its Exitmenu, and the play button's overlay "MyLoading"; the canvas object
// gets the MainMenu component with those fields set. The gun shop fields (GunsSelection,
// GunSpawnPoint) are left to the scene builder. Depends on engine/ui, scene_ui.h, MainMenu,
// Exitmenu and the scene flow helpers.
#pragma once

#include "engine/core/engine.h"
#include "game/secondary/main_menu.h"

namespace game {

MainMenu& buildHomeScreen(engine::Transform& canvas);

}  // namespace game
