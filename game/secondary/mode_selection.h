// ModeSelection: the secondary mode screen. Each opening animates the four modes' progress bars
// and "NN%" labels from zero (the share of a mode's levels open in the main flow's
// "LevelsUnlocked" + mode) and shows the second canvas `cf_Canvas` while the screen is up. A mode
// pick stores "ModeSelected" and the scene the level pick will load in "Mode_no" (the train mode's
// scene for the train mode, the main menu's build index otherwise), then goes on to the level
// screen. Depends on engine core/ui, the saved keys, analytics and MainMenuSound.
#pragma once

#include <array>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace game {

class ModeSelection : public engine::Component {
 public:
  static constexpr int kModes = 4;
  /// The mode whose levels are train missions: its pick stores kTrainSceneIndex in "Mode_no".
  static constexpr int kTrainMode = 3;
  static constexpr int kTrainSceneIndex = 4;

  // Set by the scene builder.
  engine::Ref<engine::GameObject> GunSelection, LevelSelection;  // panels
  engine::Ref<engine::GameObject> cf_Canvas;
  std::array<int, kModes> TotalLevelsinModes{30, 30, 30, 30};
  std::array<engine::Ref<engine::UiImage>, kModes> ModesImageProgress;
  std::array<engine::Ref<engine::Text>, kModes> ModesTextProgress;

  void onEnable() override;
  void onDisable() override;

  /// A mode button (0 to 3); a number outside them is refused.
  void SelectMode(int mode);
  void BackButton();
  void BtnSound();

 private:
  engine::Task progressShower(int mode);
};

}  // namespace game
