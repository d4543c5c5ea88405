/*
 * Owns the back end and keeps the lists of enabled sources and listeners, which the components
 * join and leave through their enable and disable hooks. Each late frame moves playback time on,
 * then the listener, then the sources. A global pause records the voices it silenced itself, so
 * that resumeAll can tell them from voices paused by their own source.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend> openOutput(AudioOutput output) {
  if (output == AudioOutput::Device)
    if (auto device = makeOpenAlBackend()) return device;
  return makeNullAudioBackend();
}

template <class T>
void erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine, AudioOutput output)
    : AudioSystem(engine, openOutput(output)) {}

// A null back end is swapped for the silent one, so backend_ can be dereferenced without checks.
AudioSystem::AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : makeNullAudioBackend()) {}

AudioSystem::~AudioSystem() {
  // Objects normally go before systems; any source still here just loses its voices.
  for (AudioSource* s : std::vector<AudioSource*>(sources_)) {
    // releaseVoices needs system_ and the back end, so the pointer is cleared afterwards; that
    // also keeps a later onDisable from calling into a dead system.
    s->releaseVoices();
    s->system_ = nullptr;
  }
}

void AudioSystem::lateFrame(float) {
  // Time moves first, so a one-shot that ends in this step is already stopped when lateSync looks,
  // and its voice is freed in the same frame.
  backend_->advance(engine_.clock().unscaledDeltaTime);
  if (!listeners_.empty()) {
    const Transform& t = listeners_.back()->transform();
    backend_->setListener({t.position(), t.forward(), t.up()});
  }
  for (AudioSource* s : sources_) s->lateSync();
}

void AudioSystem::pauseAll() {
  // The flag covers voices started from now on, through holdIfAllPaused; the call below covers
  // those already playing.
  allPaused_ = true;
  holdPlayingVoices();
}

void AudioSystem::resumeAll() {
  allPaused_ = false;
  // Only voices still owned by a source: an id held earlier may belong to nothing now.
  for (AudioSource* s : sources_)
    s->forEachVoice([this](VoiceId v) {
      // The state check skips voices stopped or restarted since, and makes a second entry for the
      // same id harmless.
      if (held(v) && backend_->state(v) == VoiceState::Paused) backend_->resume(v);
    });
  heldVoices_.clear();
}

bool AudioSystem::anySoundPlaying() const {
  return std::any_of(sources_.begin(), sources_.end(), [](const AudioSource* s) { return s->isPlaying(); });
}

void AudioSystem::holdPlayingVoices() {
  for (AudioSource* s : sources_)
    s->forEachVoice([this](VoiceId v) {
      // A voice its source had already paused is not recorded, so resumeAll leaves it alone.
      if (backend_->state(v) != VoiceState::Playing) return;
      backend_->pause(v);
      heldVoices_.push_back(v);
    });
}

void AudioSystem::holdIfAllPaused(VoiceId voice) {
  if (!allPaused_ || backend_->state(voice) != VoiceState::Playing) return;
  backend_->pause(voice);
  heldVoices_.push_back(voice);
}

bool AudioSystem::held(VoiceId voice) const {
  return std::find(heldVoices_.begin(), heldVoices_.end(), voice) != heldVoices_.end();
}

void AudioSystem::add(AudioSource& s) {
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}
void AudioSystem::remove(AudioSource& s) { erase(sources_, &s); }
void AudioSystem::add(AudioListener& l) {
  // Moves the listener to the back, the place lateFrame reads. With A then B enabled, B is heard
  // from; disabling B returns the role to A.
  erase(listeners_, &l);
  listeners_.push_back(&l);
}
void AudioSystem::remove(AudioListener& l) { erase(listeners_, &l); }

void AudioListener::onEnable() {
  if (auto* sys = gameObject().engine().system<AudioSystem>()) sys->add(*this);
}
void AudioListener::onDisable() {
  if (auto* sys = gameObject().engine().system<AudioSystem>()) sys->remove(*this);
}

}  // namespace engine
