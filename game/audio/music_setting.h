// MusicSetting: the settings panel's two volume sliders. Each writes its level ("musicSlider",
// "soundSlider") and the music and effects sources follow the stored levels; its button plays the
// menu click. Depends on engine audio and UI, the audio settings and MainMenuSound.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/ui/slider.h"

namespace game {

class MusicSetting : public engine::Component {
 public:
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Slider> soundSlider;
  engine::Ref<engine::AudioSource> music;
  engine::Ref<engine::AudioSource> sound;

  void start() override { UpdateUI(); }

  /// Sliders and sources to the stored levels. The sliders are set without calling their change
  /// handlers: showing a level is not choosing one.
  void UpdateUI();
  /// Bound to musicSlider's change.
  void musicVolume(float vol);
  /// Bound to soundSlider's change.
  void soundVolume(float vol);
  void BtnSound();
};

}  // namespace game
