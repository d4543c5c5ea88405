// The panels of the gameplay scene, over the HUD: pause; mission complete with its stats, three
// stars and their rewards, the coins, the double-reward button and next / home / retry; mission
// failed; the revive offer with its countdown and close button; the gun offer with claim or
// watch-advert; the loading overlay of next, retry and home, and the level loading screen the Next
// sequence loads through (loading_screen_ui.h). Every panel starts hidden and is named after the level
// controller's field that holds it; its buttons have fixed names (docs/gameplay-names.md).
// Depends on engine/ui and game/gameplay (GameManager and the advert components).
#pragma once

#include "game/gameplay/game_manager.h"
#include "game/player/gun_roster.h"

namespace game {

/// Builds the "Panels" and "Overlays" canvases and fills `manager`'s panel fields.
void buildGameplayPanels(GameManager& manager, const GunRoster& roster);

}  // namespace game
