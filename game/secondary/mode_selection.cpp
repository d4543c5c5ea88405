// The secondary mode screen: progress bars, the mode pick and its scene, back.
#include "game/secondary/mode_selection.h"

#include "engine/core/log.h"
#include "game/audio/main_menu_sound.h"
#include "game/core/saved_keys.h"
#include "game/core/scene_flow.h"
#include "game/core/scene_objects.h"
#include "game/menus/mode_progress.h"
#include "game/services/analytics.h"

namespace game {

// Resets and animates the progress display on each opening, and turns a mode tap into saved
// choices and a change of panel. Every mode has its own coroutine, so the bars count up side by
// side. SelectMode and BackButton show the next panel and then deactivate their own object, which
// leads to onDisable hiding the second canvas.
void ModeSelection::onEnable() {
  for (int m = 0; m < kModes; ++m) {
    setModeProgress(ModesImageProgress[static_cast<size_t>(m)], ModesTextProgress[static_cast<size_t>(m)], 0.0f);
    startCoroutine(progressShower(m));
  }
  show(cf_Canvas, true);
}

void ModeSelection::onDisable() {
  if (showing(cf_Canvas)) show(cf_Canvas, false);
}

engine::Task ModeSelection::progressShower(int mode) {
  const size_t m = static_cast<size_t>(mode);
  return countModeProgress(mode, TotalLevelsinModes[m], ModesImageProgress[m], ModesTextProgress[m]);
}

void ModeSelection::SelectMode(int mode) {
  if (mode < 0 || mode >= kModes) {
    engine::logWarning("MENU: there is no mode {}; the selection is kept", mode);
    return;
  }
  keys::ModeSelected.set(mode);
  // Stored before the level screen opens, since LevelSelection::sceneToLoad reads it at the level
  // pick: mode 3 stores 4, the others the main menu's index.
  keys::Mode_no.set(mode == kTrainMode ? kTrainSceneIndex : scenes::MainMenuBuildIndex);
  show(LevelSelection, true);
  gameObject().setActive(false);
  analytics().customEvent("Mode No", {{"Mode Select by User", mode}});
}

void ModeSelection::BackButton() {
  show(GunSelection, true);
  gameObject().setActive(false);
}

void ModeSelection::BtnSound() { MainMenuSound::playSceneClick(); }

}  // namespace game
