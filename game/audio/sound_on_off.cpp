#include "game/audio/sound_on_off.h"

#include "game/audio/audio_settings.h"

namespace game {

void SoundOnOff::SoundON() {
  // The on/off switches have the last word: this button never starts what they silence.
  if (music && musicSwitchOn()) music->play();
  if (sound && soundSwitchOn()) sound->play();
  showButtons(true);
  storeVolume(keys::musicSlider, kSoundOnLevel);
  storeVolume(keys::soundSlider, kSoundOnLevel);
}

void SoundOnOff::SoundOFF() {
  if (music) music->pause();
  if (sound) sound->pause();
  showButtons(false);
  storeVolume(keys::musicSlider, kSoundOffLevel);
  storeVolume(keys::soundSlider, kSoundOffLevel);
}

void SoundOnOff::showButtons(bool soundIsOn) {
  if (SoundOn) SoundOn->gameObject().setActive(soundIsOn);
  if (SoundOff) SoundOff->gameObject().setActive(!soundIsOn);
}

}  // namespace game
