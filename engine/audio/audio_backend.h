// The sound output behind the AudioSystem: numbered voices that play one clip each, and the
// listener's pose. Two implementations: OpenAL Soft (a real device, or its "wave" file writer) and a
// silent one that keeps playback time with the frame clock, so headless runs see the same
// "is playing" answers as a device would give.
// Depends on engine/core (math) and audio_clip.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/mathx.h"

namespace engine {

/// Identifies a voice of one back end; 0 is "no voice".
using VoiceId = uint32_t;

enum class VoiceState { Stopped, Playing, Paused };

/// How a voice sounds. Positions are in the engine's world frame.
struct VoiceSettings {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool spatial = false;  // false: heard at the listener, whatever the source's position
  Vec3 position{0.0f};
};

struct ListenerPose {
  Vec3 position{0.0f};
  Vec3 forward = kForward;
  Vec3 up = kUp;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// For logs and tests: "OpenAL" or "null".
  virtual std::string name() const = 0;

  /// A new stopped voice, or 0 when the device has none left.
  virtual VoiceId createVoice() = 0;
  virtual void destroyVoice(VoiceId voice) = 0;

  /// Starts `clip` from `offset` seconds (restarting the voice if it was busy).
  virtual void play(VoiceId voice, const AudioClipPtr& clip, float offset) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void pause(VoiceId voice) = 0;
  virtual void resume(VoiceId voice) = 0;
  virtual void configure(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual VoiceState state(VoiceId voice) const = 0;
  /// Playback position in seconds of the clip.
  virtual float offset(VoiceId voice) const = 0;
  virtual void seek(VoiceId voice, float offset) = 0;

  virtual void setListener(const ListenerPose& pose) = 0;
  /// Called once a frame with the real (unscaled) frame time.
  virtual void advance(float /*realSeconds*/) {}
};

/// The silent back end: positions advance by real frame time × pitch; a one-shot stops at its end,
/// a loop wraps, a paused voice holds its place.
std::unique_ptr<AudioBackend> makeNullAudioBackend();
/// OpenAL Soft on the default device; null (with a logged reason) when no device opens.
std::unique_ptr<AudioBackend> makeOpenAlBackend();

}  // namespace engine
