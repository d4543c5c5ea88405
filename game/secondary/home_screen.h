// The secondary home screen's UI under a canvas: the home panel "MainMenuPanel" (PLAY, SETTINGS,
// EXIT, MAIN MENU and the coin counter), the settings panel "SettingPanel" (music and effects
// sliders, the sound on/off switch), the exit dialog "ExitPanel" with its Exitmenu, and the play
// button's overlay "MyLoading". The canvas object gets SoundOnOff, MainMenu (with those fields
// set) and MusicSetting, in that order, all driving the music and click of the given MainMenuSound.
// The gun shop fields (GunsSelection, GunSpawnPoint) are left to the scene builder. Depends on
// engine/ui, scene_ui.h, MainMenu, Exitmenu, the sound settings components and the scene flow
// helpers.
#pragma once

#include "engine/core/engine.h"
#include "game/audio/main_menu_sound.h"
#include "game/secondary/main_menu.h"

namespace game {

MainMenu& buildHomeScreen(engine::Transform& canvas, const MainMenuSound& sounds);

}  // namespace game
