// The main menu's level selection panel, built as the menu scene would have saved it: the
// "LevelSelectionPanel" object (inactive; the menu shows it) carrying EpisodeSelectionController
// with every field wired. It holds, inside the safe area:
//   cf_Canvas       the top bar: "BackBtn" (MainMenuController::BackBtnAction), "ModeTitle" (the
//                   stored mode's title, set at every opening), "CoinBar/CoinText" (the coin total)
//   LevelGrid       "Level1" .. "Level30", ten by three; each button's children are [0] "Mark",
//                   [1] "Number", [2] "Lock" (which takes the taps of a locked level) with
//                   [0] "NextMarker" on it. A tap on an open level calls EpisodeSelect(index)
//   NextPlayButton  PLAY: NextButton(); also the menu's LevelSelectionNextButton
//   NextLevelAdBtn  a rewarded advert that opens the next level (reward id 2)
//   NextBtnLoading  the panel's own loading overlay (newPlayButtonOnLevel)
// Every press plays the menu click. When the canvas's object carries the MainMenuController, the
// builder also sets its LevelSelectionPanel and LevelSelectionNextButton and adds the coin label to
// its TotalCashTexts. `modePanel` is left for the menu to set (its Modepenal).
// Depends on engine/ui, game/scenes/scene_ui.h, the menu controllers and the reward components.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

/// Builds the panel under the menu canvas's transform and returns it, hidden.
engine::GameObject& buildLevelSelectionPanel(engine::Transform& canvas);

}  // namespace game
