// The scenes a player passes through before the main menu, and the title art they share (drawn
// in code: an emblem of a gold sight ring with a red centre, the game's name and a line under it).
//   "Boot" (build index 0, where a plain start begins): starts analytics, crash reporting and the
//     log switch for the whole run (createServicesStartup), shows the maker's card and carries the
//     boot step LoadLevel, which loads "StartGame" 6 s later.
//   "StartGame": the title screen; its boot step StartGameTo asks the ad service to load adverts
//     and loads "Splash" 7 s later.
//   "Splash": the title art, the privacy panel (a button that opens the policy's address, and
//     ACCEPT bound to Splash::OK) and the loading screen shown while the splash waits for the main
//     menu (with the showappopen placement).
// Depends on engine/ui, the scene-flow components, the app-open placement and the link settings.
#pragma once

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_builders.h"

namespace game {

/// The dark backdrop behind the title art.
inline const engine::Vec4 kStartBackdrop{0.05f, 0.07f, 0.1f, 1.0f};

/// Places the title art on `parent`, its middle moved by `offset` from the parent's centre.
void buildTitleArt(engine::Transform& parent, engine::Vec2 offset);

void buildBootScene(engine::SceneBuild& build);
void buildStartGameScene(engine::SceneBuild& build);
void buildSplashScene(engine::SceneBuild& build);

}  // namespace game
