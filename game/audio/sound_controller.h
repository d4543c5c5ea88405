// SoundController: an effect sound that starts by itself when its object is shown, while the sound
// switch ("Sound") is on, and is stopped otherwise. Depends on engine audio and the audio settings.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace game {

class SoundController : public engine::Component {
 public:
  void onEnable() override;

 private:
  engine::Ref<engine::AudioSource> thisSource;  // the source on this object, taken when enabled
};

}  // namespace game
