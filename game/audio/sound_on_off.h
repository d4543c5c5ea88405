// SoundOnOff: a pair of sound on/off buttons for a music and an effects source. On stores 0.6 in
// both volume levels and starts the sources, off stores 0 and pauses them; the button that shows
// tells the state (SoundOn while sound is on). Every opening of its scene starts with sound on.
// Depends on engine audio and UI and the audio settings.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"

namespace game {

class SoundOnOff : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> music;
  engine::Ref<engine::AudioSource> sound;
  engine::Ref<engine::Button> SoundOn;
  engine::Ref<engine::Button> SoundOff;

  void start() override { SoundON(); }

  /// Starts each source whose switch ("Music", "Sound") is on; both levels become 0.6.
  void SoundON();
  /// Pauses both sources; both levels become 0.
  void SoundOFF();

 private:
  void showButtons(bool soundIsOn);
};

}  // namespace game
