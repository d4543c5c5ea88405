#include "game/audio/sounds_control.h"

#include "engine/core/log.h"
#include "game/audio/audio_settings.h"

namespace game {

void SoundsControl::start() { music = getComponent<engine::AudioSource>(); }

void SoundsControl::SliderMusic() {
  if (!musicslider) return;
  const float value = musicslider->value();
  engine::logInfo("music Value:{}", value);
  if (music) music->setVolume(saneVolume(value));
  storeVolume(keys::MusicValue, value);
}

void SoundsControl::ToggleMusic() {
  if (!music) return;
  music->setEnabled(!music->enabled());
  // A source that starts on enable would sound again even with the music switch off.
  if (music->enabled() && !musicSwitchOn()) music->stop();
}

void SoundsControl::AutoHeadShot() {
  const int32_t shoot = keys::AutoShoot.getOr(0);
  if (shoot == 1) {
    keys::AutoShoot.set(0);
  } else if (shoot == 0) {
    keys::AutoShoot.set(1);
  }
}

}  // namespace game
