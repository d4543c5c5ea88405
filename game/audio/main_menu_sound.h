// MainMenuSound: the menu's music and click sources; the click sounds while the effects level is
// above 0 and the sound switch is on. Screens without a reference to it reach the one in the scene
// through playSceneClick. Depends on engine audio and the audio settings.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace game {

class MainMenuSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> music;
  engine::Ref<engine::AudioSource> sound;  // the button click

  void BtnSoundPlay();
  /// BtnSoundPlay of the one MainMenuSound on an active object of the scene, if there is one.
  static void playSceneClick();
};

}  // namespace game
