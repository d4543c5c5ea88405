/*
 * Plays a main clip on one voice that is kept and reused, and gives each one-shot a voice of its
 * own. attach registers the source with the AudioSystem; until then, and again after onDisable,
 * backend() is null and most calls do nothing but update stored values. Setting changes are pushed
 * to the existing voices at once, while lateSync, run by the system each frame, clears ended
 * one-shots and moves spatial voices. Anything started or resumed is reported to the system, which
 * may put it straight on hold.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {
bool sounding(AudioBackend& b, VoiceId v) { return v && b.state(v) == VoiceState::Playing; }
}  // namespace

void AudioSource::setClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  if (AudioBackend* b = backend(); b && voice_) b->stop(voice_);
  clip_ = std::move(clip);
  // A start time set for the old clip must not carry over to the new one.
  startOffset_ = 0.0f;
}

void AudioSource::play() {
  if (!attach() || !clip_) return;
  AudioBackend& b = *backend();
  // Playing a paused source goes through unpause, so its paused one-shots resume as well.
  if (voice_ && b.state(voice_) == VoiceState::Paused) {
    unpause();
    return;
  }
  if (!voice_) voice_ = b.createVoice();
  if (!voice_) return;
  // Configured before it starts, so the first moment already has the right gain, pitch and
  // position.
  b.configure(voice_, settings(1.0f, loop_));
  b.play(voice_, clip_, startOffset_);
  // The offset serves one start: after setTime(2) on a stopped source, play begins at 2 s and the
  // play after that at 0.
  startOffset_ = 0.0f;
  system_->holdIfAllPaused(voice_);
}

void AudioSource::stop() {
  startOffset_ = 0.0f;
  AudioBackend* b = backend();
  if (!b) return;
  if (voice_) b->stop(voice_);
  // One-shot voices are given up for good, whereas the main voice is only stopped and waits for
  // the next play.
  for (const OneShot& s : oneShots_) b->destroyVoice(s.voice);
  oneShots_.clear();
}

void AudioSource::pause() {
  AudioBackend* b = backend();
  if (!b) return;
  if (voice_) b->pause(voice_);
  for (const OneShot& s : oneShots_) b->pause(s.voice);
}

void AudioSource::unpause() {
  AudioBackend* b = backend();
  if (!b) return;
  if (voice_) b->resume(voice_);
  for (const OneShot& s : oneShots_) b->resume(s.voice);
  // Resuming must not break a global hold, so voices now playing are handed back to the system to
  // be held.
  forEachVoice([this](VoiceId v) { system_->holdIfAllPaused(v); });
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
  if (!attach() || !clip) return;
  AudioBackend& b = *backend();
  VoiceId v = b.createVoice();
  if (!v) return;
  b.configure(v, settings(volumeScale, false));
  b.play(v, clip, 0.0f);
  // The scale is kept so that a later volume change can work out the gain anew: volume 0.5 with
  // scale 0.5 gives 0.25.
  oneShots_.push_back({v, volumeScale});
  system_->holdIfAllPaused(v);
}

bool AudioSource::isPlaying() const {
  AudioBackend* b = backend();
  if (!b) return false;
  if (sounding(*b, voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [b](const OneShot& s) { return sounding(*b, s.voice); });
}

// A stopped voice has no useful position, so the pending start offset is reported; setTime makes
// the same split.
float AudioSource::time() const {
  AudioBackend* b = backend();
  if (b && voice_ && b->state(voice_) != VoiceState::Stopped) return b->offset(voice_);
  return startOffset_;
}

void AudioSource::setTime(float seconds) {
  seconds = std::max(seconds, 0.0f);
  AudioBackend* b = backend();
  if (b && voice_ && b->state(voice_) != VoiceState::Stopped)
    b->seek(voice_, seconds);
  else
    startOffset_ = seconds;
}

void AudioSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  pushSettings();
}
void AudioSource::setPitch(float pitch) {
  pitch_ = std::clamp(pitch, 0.0f, 3.0f);
  pushSettings();
}
void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  pushSettings();
}
void AudioSource::setSpatial(bool on) {
  spatial_ = on;
  pushSettings();
}

void AudioSource::onEnable() {
  attach();
  if (playOnAwake_ && clip_) play();
}

void AudioSource::onDisable() {
  // Must come before system_ is cleared, since the voices are reached through it.
  releaseVoices();
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

bool AudioSource::attach() {
  if (system_) return true;
  if (!isActiveAndEnabled()) {
    logDebug("AUDIO: \"{}\" cannot play while its source is disabled", name());
    return false;
  }
  // system_ is set before add, so a registered source has a back end to reach.
  system_ = gameObject().engine().system<AudioSystem>();
  if (system_) system_->add(*this);
  return system_ != nullptr;
}

AudioBackend* AudioSource::backend() const { return system_ ? &system_->backend() : nullptr; }

VoiceSettings AudioSource::settings(float volumeScale, bool loop) const {
  return {volume_ * volumeScale, pitch_, loop, spatial_, transform().position()};
}

void AudioSource::pushSettings() {
  AudioBackend* b = backend();
  if (!b) return;
  if (voice_) b->configure(voice_, settings(1.0f, loop_));
  for (const OneShot& s : oneShots_) b->configure(s.voice, settings(s.volumeScale, false));
}

// Uses the back end unchecked: the system calls this only for registered sources, whose system_ is
// set.
void AudioSource::lateSync() {
  AudioBackend& b = *backend();
  auto ended = [&b](const OneShot& s) {
    if (b.state(s.voice) != VoiceState::Stopped) return false;
    b.destroyVoice(s.voice);
    return true;
  };
  // The predicate also destroys the voice; remove_if applies it exactly once to each element, so
  // no voice is destroyed twice.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), ended), oneShots_.end());
  if (spatial_) pushSettings();
}

void AudioSource::releaseVoices() {
  AudioBackend* b = backend();
  if (!b) return;
  if (voice_) b->destroyVoice(voice_);
  for (const OneShot& s : oneShots_) b->destroyVoice(s.voice);
  // Zero makes the next play create a new voice instead of using a destroyed id.
  voice_ = 0;
  oneShots_.clear();
  startOffset_ = 0.0f;
}

}  // namespace engine
