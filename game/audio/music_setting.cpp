/*
 * Takes each slider change through the store and back, so sliders and sources show the saved
 * levels rather than the raw argument.
 */
#include "game/audio/music_setting.h"

#include "game/audio/audio_settings.h"
#include "game/audio/main_menu_sound.h"

namespace game {
namespace {

void showLevel(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::AudioSource>& source,
               const FloatKey& key) {
  const float level = storedVolume(key);
  if (slider) slider->setValueWithoutNotify(level);
  if (source) source->setVolume(level);
}

}  // namespace

void MusicSetting::UpdateUI() {
  showLevel(musicSlider, music, keys::musicSlider);
  showLevel(soundSlider, sound, keys::soundSlider);
}

void MusicSetting::musicVolume(float vol) {
  // Stored before UpdateUI, which reads the level back; in the other order the slider would return
  // to the old one.
  storeVolume(keys::musicSlider, vol);
  UpdateUI();
}

void MusicSetting::soundVolume(float vol) {
  storeVolume(keys::soundSlider, vol);
  UpdateUI();
}

void MusicSetting::BtnSound() { MainMenuSound::playSceneClick(); }

}  // namespace game
