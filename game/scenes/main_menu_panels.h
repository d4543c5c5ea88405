// The main menu scene's own panels, each built under the menu canvas and hooked into the scene's
// MainMenuController: the main menu panel (play, settings, exit, links, share, coins, daily reward,
// the way to the secondary screens and their train missions), the settings panel with its three
// tabs, the exit dialog, the daily reward panel, the loading overlay, and the stand-in panels of
// the selection screens until their builders take their place.
// Every button press plays the menu click (ClickEffect) before its action.
// Depends on engine/ui, the menu controller, the daily reward, the audio settings components, the
// share and link services, ADsShow, the scene flow helpers and scene_ui.h.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "game/menus/main_menu_controller.h"
#include "game/services/link_settings.h"

namespace game {

/// What a menu button does, run on the scene's controller (skipped once it is gone).
using MenuAction = std::function<void(MainMenuController&)>;

/// A tap on `b` plays the menu click, then runs `action` on `menu`.
void onMenuTap(engine::Button& b, MainMenuController& menu, MenuAction action);

/// Fills `menu.MainMenuPanel`, its coin label and the three link addresses; shown at opening.
void buildMainMenuPanel(engine::Transform& canvas, MainMenuController& menu, const LinkSettings& links);
/// Fills `menu.SettingsPanel`, the toggles, the tab marks and sub-panels; the volume sliders drive
/// the menu's music (audio source 0) and click (audio source 1).
void buildSettingsPanel(engine::Transform& canvas, MainMenuController& menu);
void buildExitPanel(engine::Transform& canvas, MainMenuController& menu);
/// Fills `menu.DailyRewardPanel`: seven days paying kDailyRewardCoins, the congratulations message.
void buildDailyRewardPanel(engine::Transform& canvas, MainMenuController& menu);
/// Fills `menu.LoadingScreen`: a full-screen overlay whose bar fills over the timed switch; it asks
/// for an interstitial each time it shows.
void buildLoadingScreen(engine::Transform& canvas, MainMenuController& menu);

/// The coins days 1 to 7 pay.
inline constexpr int kDailyRewardCoins[] = {100, 200, 300, 400, 500, 750, 1000};
/// How long the share confirmation stays up, in real seconds.
inline constexpr float kShareToastSeconds = 3.0f;

}  // namespace game
