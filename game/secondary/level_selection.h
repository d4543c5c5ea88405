// LevelSelection: the secondary level screen. Each opening shows the "Lock" child of every level
// button above the saved "Levels" (level "Levels" and below are open; a missing key opens only the
// first). A level pick stores "Level_No", shows the loading screen and points the loading screen's
// Loading component at the scene the mode pick chose in "Mode_no" (the main menu's build index
// when it names no registered scene). Picks outside the buttons or of a locked level are refused.
// Depends on engine core, the saved keys, Loading, analytics and MainMenuSound.
#pragma once

#include <vector>

#include "engine/core/engine.h"

namespace game {

class LevelSelection : public engine::Component {
 public:
  // Set by the scene builder.
  std::vector<engine::Ref<engine::GameObject>> Levels;  // level buttons, each with a child "Lock"
  engine::Ref<engine::GameObject> LoadingScreen;          // carries the Loading component

  void onEnable() override;

  void SelectLevels(int Level_Num);
  void BtnSound();

  /// Whether level `index` is open for the saved "Levels".
  static bool isOpen(int index);
  /// The build index a level pick loads: "Mode_no" when it names a registered scene, else 1.
  static int sceneToLoad();
};

}  // namespace game
