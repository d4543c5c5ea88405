/*
 * Looks the source up again at every enabling, then starts or stops it by the switch at that
 * moment.
 */
#include "game/audio/sound_controller.h"

#include "game/audio/audio_settings.h"

namespace game {

void SoundController::onEnable() {
  thisSource = getComponent<engine::AudioSource>();
  if (!thisSource) return;
  if (soundSwitchOn()) {
    thisSource->play();
  } else {
    thisSource->stop();
  }
}

}  // namespace game
