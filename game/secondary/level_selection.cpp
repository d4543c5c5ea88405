// The secondary level screen: locks from "Levels", the level pick and the scene it loads.
#include "game/secondary/level_selection.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/audio/main_menu_sound.h"
#include "game/core/loading_screens.h"
#include "game/core/saved_keys.h"
#include "game/core/scene_flow.h"
#include "game/core/scene_objects.h"
#include "game/services/analytics.h"

namespace game {

// A damaged negative value would lock even the first level and leave nothing to play.
bool LevelSelection::isOpen(int index) { return index <= std::max(0, keys::Levels.get()); }

int LevelSelection::sceneToLoad() {
  const int stored = keys::Mode_no.getOr(scenes::MainMenuBuildIndex);
  // 0 is the boot scene: a level pick never restarts the app.
  if (stored <= 0 || engine::Engine::current().scenes().nameOf(stored).empty()) return scenes::MainMenuBuildIndex;
  return stored;
}

void LevelSelection::onEnable() {
  for (size_t i = 0; i < Levels.size(); ++i) {
    if (!Levels[i]) continue;
    if (engine::Transform* lock = Levels[i]->transform().find("Lock"))
      lock->gameObject().setActive(!isOpen(static_cast<int>(i)));
  }
}

void LevelSelection::SelectLevels(int Level_Num) {
  BtnSound();
  if (Level_Num < 0 || Level_Num >= static_cast<int>(Levels.size())) {
    engine::logWarning("MENU: there is no level {}; nothing is stored", Level_Num);
    return;
  }
  if (!isOpen(Level_Num)) {
    engine::logWarning("MENU: level {} is locked; nothing is stored", Level_Num);
    return;
  }
  // Set before the screen shows: Loading loads its index when it starts.
  if (Loading* loading = LoadingScreen ? LoadingScreen->getComponentInChildren<Loading>(true) : nullptr)
    loading->scen_index = sceneToLoad();
  show(LoadingScreen, true);
  keys::Level_No.set(Level_Num);
  analytics().customEvent("GamePlay", {{"Level Select by User", Level_Num}});
}

void LevelSelection::BtnSound() { MainMenuSound::playSceneClick(); }

}  // namespace game
