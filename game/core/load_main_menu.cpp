// The screen after a level finishing a mode. Depends on engine core, the saved keys and modes.
#include "game/core/load_main_menu.h"

#include "engine/core/log.h"
#include "game/core/game_modes.h"
#include "game/core/saved_keys.h"

namespace game {

void LoadMainMenu::onEnable() {
  const bool modeFinished = keys::LevelNo.get() == kLastLevel;
  NewNext->setActive(modeFinished);
  if (!modeFinished) return;
  const int mode = keys::ModeSelected.get();
  // A damaged selection must not open levels of another mode or write a count for no mode at all.
  if (mode < 0 || mode >= kModeCount) {
    engine::logWarning("saved mode {} is not a mode; no levels opened", mode);
  } else {
    keys::LevelsUnlocked.set(mode, keys::LevelsUnlocked.get(mode) + kLastLevel);
  }
  keys::ShowModePanel.set(1);
}

}  // namespace game
