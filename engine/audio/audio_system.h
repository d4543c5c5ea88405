// AudioSystem: the engine system that owns the sound back end and, late in every frame, advances
// it by the real frame time, moves the device listener to the AudioListener and lets each enabled
// AudioSource follow its object and drop the one-shots that have ended. It can also hold every
// sound at once (the app going to the background) and let exactly those sounds go on again.
// Add it once: engine.addSystem<AudioSystem>(engine, AudioOutput::Silent) for headless runs.
// Depends on engine/core and the back ends in audio_backend.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"

namespace engine {

class AudioSource;
class AudioListener;

enum class AudioOutput {
  Device,  // the default OpenAL device; silent (with a log line) when none opens
  Silent,  // the null back end: no device, playback time still kept
};

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine, AudioOutput output = AudioOutput::Device);
  AudioSystem(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  AudioBackend& backend() { return *backend_; }
  /// "OpenAL" or "null".
  std::string backendName() const { return backend_->name(); }

  /// Pauses every voice that is playing, and holds at once any that starts until resumeAll: the
  /// whole game falls silent whatever its sources do meanwhile.
  void pauseAll();
  /// Resumes the voices pauseAll held (and that still belong to a source); a sound its source
  /// paused on its own stays paused.
  void resumeAll();
  bool allPaused() const { return allPaused_; }
  /// Whether any enabled source is audible now.
  bool anySoundPlaying() const;

  void lateFrame(float dt) override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void add(AudioSource& s);
  void remove(AudioSource& s);
  void add(AudioListener& l);
  void remove(AudioListener& l);
  void holdPlayingVoices();
  /// A voice a source just started or resumed: held at once while everything is.
  void holdIfAllPaused(VoiceId voice);
  bool held(VoiceId voice) const;

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  // Kept exact by the components' enable/disable hooks.
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  bool allPaused_ = false;
  std::vector<VoiceId> heldVoices_;  // paused by pauseAll, to be resumed by resumeAll
};

}  // namespace engine
