// ChapterSelectionController: the mode panel of the main menu ("Modepenal"). Each opening opens
// the locks of modes 2-4 that the saved progress earns (a mode opens once the last level of the
// mode before it is open, and progress in a later mode opens every earlier lock), animates each
// mode's progress bar and percentage from zero, and shows the second canvas `cf_Canvas` while the
// panel is up. A mode button stores the pick in "ModeSelected" and "SelectedMode"; the panel
// switches onward are the main menu's.
// Depends on engine core/ui, the saved keys, the mode table and MainMenuController.
#pragma once

#include <array>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/core/game_modes.h"

namespace game {

class ChapterSelectionController : public engine::Component {
 public:
  /// Levels a mode has (0-29); the unlock rule rests on it.
  static constexpr int kLevelsPerMode = 30;
  /// "LevelsUnlocked" + mode at which the next mode opens: the mode's last level is open.
  static constexpr int kUnlockNextAt = kLevelsPerMode - 1;

  // Set by the scene builder.
  std::array<int, kModeCount> ChapterTotalEpisodes{kLevelsPerMode, kLevelsPerMode, kLevelsPerMode, kLevelsPerMode};
  std::array<engine::Ref<engine::UiImage>, kModeCount> ChapterImageProgress;  // filled images
  std::array<engine::Ref<engine::Text>, kModeCount> ChapterTextProgress;
  engine::Ref<engine::GameObject> ModeTwoLock, ModeThreeLock, ModeFourLock;
  engine::Ref<engine::GameObject> ModeTwoBtn, ModeThreeBtn, ModeFourBtn;  // each carries a Button
  engine::Ref<engine::GameObject> cf_Canvas;

  /// Shows `cf_Canvas`, opens the earned locks and restarts the four progress animations.
  void onEnable() override;
  /// Restarts the animations once more (they run in step with those of the enable).
  void start() override;
  void onDisable() override;

  /// A mode card's click: stores `index` (0-3) as the selected mode; switches no panel.
  void ModeBtnAction(int index);

  /// Animates mode `index`'s bar and label toward its share of levels open, one bar a second.
  engine::Task ChapterProgressShower(int index);

 private:
  void openLocks();
  void openMode(const engine::Ref<engine::GameObject>& lock, const engine::Ref<engine::GameObject>& button);
  void restartProgress();
};

}  // namespace game
