// The secondary exit dialog: quit and the click.
#include "game/secondary/exitmenu.h"

#include "engine/platform/platform.h"
#include "game/audio/main_menu_sound.h"

namespace game {

void Exitmenu::GameExit() {
  if (engine::Platform* platform = engine::Platform::instance()) platform->quit();
}

void Exitmenu::BtnSound() { MainMenuSound::playSceneClick(); }

}  // namespace game
