// AudioSource: a component that plays clips from its object — one main clip (play, stop, pause,
// loop, seek) and any number of overlapping one-shots. It sounds only while enabled; disabling it
// stops everything, and with playOnAwake set each enable starts the main clip again.
// Depends on engine/core and the AudioSystem (found through the object's engine).
#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  const AudioClipPtr& clip() const { return clip_; }
  /// Setting a different clip stops the main clip; setting the one already there changes nothing.
  void setClip(AudioClipPtr clip);

  /// Plays the main clip from the start (or from a time set while stopped); resumes it when paused.
  void play();
  /// Stops the main clip and every one-shot.
  void stop();
  /// Holds the main clip and the one-shots where they are.
  void pause();
  void unpause();
  /// Plays `clip` once over whatever is playing, at volume × `volumeScale`.
  void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
  /// True while the main clip or any one-shot is audible (not while paused).
  bool isPlaying() const;

  /// Position of the main clip in seconds.
  float time() const;
  void setTime(float seconds);

  float volume() const { return volume_; }
  void setVolume(float volume);  // kept in [0, 1]
  float pitch() const { return pitch_; }
  /// Playback rate: 2 plays twice as fast and an octave up. Kept in [0, 3].
  void setPitch(float pitch);
  bool loop() const { return loop_; }
  void setLoop(bool loop);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }
  /// A spatial source is heard from its object's position; otherwise it sounds at the listener.
  bool spatial() const { return spatial_; }
  void setSpatial(bool on);

  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };

  bool attach();
  AudioBackend* backend() const;
  VoiceSettings settings(float volumeScale, bool loop) const;
  void pushSettings();
  /// Called by the AudioSystem late in each frame.
  void lateSync();
  void releaseVoices();
  /// Calls `f` with the main clip's voice (if any) and each one-shot's.
  template <class F>
  void forEachVoice(F&& f) const {
    if (voice_) f(voice_);
    for (const OneShot& s : oneShots_) f(s.voice);
  }

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool spatial_ = false;
  float startOffset_ = 0.0f;

  AudioSystem* system_ = nullptr;  // set while enabled and registered
  VoiceId voice_ = 0;              // the main clip's voice, made on first play
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
