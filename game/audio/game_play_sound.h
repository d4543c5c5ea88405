// GamePlaySound: the level's music, effects/click and failure-jingle sources set to the stored
// volume levels (a music level of 0 silences the effects source too), with the operations the level
// end panels and the in-level buttons call. Screens without a reference to it reach the one in the
// scene through playSceneClick. Depends on engine audio and the audio settings.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace game {

class GamePlaySound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> music;
  engine::Ref<engine::AudioSource> sound;
  engine::Ref<engine::AudioSource> levelFailed;

  void onEnable() override { applyVolumes(); }
  void start() override { applyVolumes(); }

  /// Starts the music (while "Music" is on) and the effects source (while "Sound" is on).
  void BGSound();
  void StopLevelCompleteBGSound();
  /// Stops the music; the failure jingle plays while the music level is not 0 and "Music" is on.
  void StopLevelFailedBGSound();
  /// The in-level click, while the effects level is above 0 and "Sound" is on.
  void Btn_Sounds();
  /// Btn_Sounds of the one GamePlaySound on an active object of the scene, if there is one.
  static void playSceneClick();

 private:
  void applyVolumes();
};

}  // namespace game
