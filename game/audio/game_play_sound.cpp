/*
 * Asks for the stored levels and switches at each call, so a click or jingle follows a changed
 * setting at once; the volumes themselves are set here only on enable and start.
 */
#include "game/audio/game_play_sound.h"

#include "game/accessibility/captions.h"
#include "game/audio/audio_settings.h"

namespace game {

void GamePlaySound::applyVolumes() {
  const float musicLevel = storedVolume(keys::musicSlider);
  // With music stored as 0, a sound level of 0.6 is not even read and the effects source gets 0.
  const float soundLevel = musicLevel > 0.0f ? storedVolume(keys::soundSlider) : 0.0f;
  if (music) music->setVolume(musicLevel);
  if (sound) sound->setVolume(soundLevel);
}

void GamePlaySound::BGSound() {
  if (music && musicSwitchOn()) music->play();
  if (sound && soundSwitchOn()) sound->play();
}

void GamePlaySound::StopLevelCompleteBGSound() {
  showCue(Cue::LevelComplete);
  if (music) music->stop();
}

void GamePlaySound::StopLevelFailedBGSound() {
  showCue(Cue::LevelFailed);
  if (music) music->stop();
  // Tested last, so the cue shows and the music stops even without a jingle source.
  if (!levelFailed) return;
  if (storedVolume(keys::musicSlider) != 0.0f && musicSwitchOn()) {
    levelFailed->play();
  } else {
    levelFailed->stop();
  }
}

void GamePlaySound::Btn_Sounds() {
  if (sound && storedVolume(keys::soundSlider) > 0.0f && soundSwitchOn()) sound->play();
}

void GamePlaySound::playSceneClick() {
  if (auto* gameSound = findInScene<GamePlaySound>()) gameSound->Btn_Sounds();
}

}  // namespace game
