// SoundsControl: a second music slider ("MusicValue") with a music on/off switch for the source on
// its own object, and the automatic-fire switch ("AutoShoot") of gameplay.
// Depends on engine audio and UI and the audio settings.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/slider.h"

namespace game {

class SoundsControl : public engine::Component {
 public:
  engine::Ref<engine::Slider> musicslider;

  void start() override;

  /// Bound to the slider's change: the music follows it and "MusicValue" keeps it.
  void SliderMusic();
  /// Switches the music source off (silent) or back on.
  void ToggleMusic();
  /// Flips "AutoShoot" between 1 and 0 (absent counts as 0); any other value is left alone.
  void AutoHeadShot();

 private:
  engine::Ref<engine::AudioSource> music;  // the source on this object, taken before the first frame
};

}  // namespace game
