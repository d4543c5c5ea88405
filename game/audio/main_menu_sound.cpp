/*
 * Plays the menu click, asking for the stored level and switch at each press, so a changed setting
 * counts from the next click.
 */
#include "game/audio/main_menu_sound.h"

#include "game/audio/audio_settings.h"

namespace game {

void MainMenuSound::BtnSoundPlay() {
  if (sound && storedVolume(keys::soundSlider) > 0.0f && soundSwitchOn()) sound->play();
}

void MainMenuSound::playSceneClick() {
  if (auto* menuSound = findInScene<MainMenuSound>()) menuSound->BtnSoundPlay();
}

}  // namespace game
