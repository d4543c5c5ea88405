/*
 * Plays a clip whenever its object is enabled, through an audio source that addCueSound sets up
 * beside it.
 */
#include "game/player/cue_sound.h"

#include "engine/audio/audio_source.h"
#include "game/core/saved_keys.h"

namespace game {

void CueSound::onEnable() {
  auto* source = getComponent<engine::AudioSource>();
  if (source && clip_ && keys::Sound.get() == 1) source->playOneShot(clip_);
}

CueSound& addCueSound(engine::GameObject& on, engine::AudioClipPtr clip, bool spatial) {
  auto& source = on.addComponent<engine::AudioSource>();
  source.setPlayOnAwake(false);
  source.setSpatial(spatial);
  // Added after the source, because onEnable looks the source up on the same object.
  return on.addComponent<CueSound>(std::move(clip));
}

}  // namespace game
