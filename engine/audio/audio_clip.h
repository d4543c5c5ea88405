// Sound clips: decoded 16-bit PCM (mono or stereo) with a name and a length in seconds, loaded from
// WAV (8/16-bit PCM) or Ogg Vorbis files, by asset name from <asset dir>/sounds/ or by path.
// Clips are immutable and shared (AudioClipPtr); sources keep the ones they play alive.
// Depends on engine/core (log, file reader) and the decoders in audio_codec.h.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

  /// Loads "<asset dir>/sounds/<name>.wav" (or .ogg). Repeated loads of one file share a clip.
  /// A missing or bad file logs an "AUDIO:" warning and returns null.
  static AudioClipPtr load(std::string_view name);
  /// Loads a WAV or Ogg Vorbis file (told apart by content); null with a warning when it fails.
  static AudioClipPtr loadFile(const std::string& path);
  /// Decodes WAV or Ogg Vorbis bytes held in memory; null with a warning when they are bad.
  static AudioClipPtr fromMemory(std::string name, std::span<const uint8_t> bytes);
  /// Wraps interleaved samples made in code.
  static AudioClipPtr fromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                  int sampleRate);

  /// The asset folder `load` looks in, as the app sets it (empty: the working folder).
  static const std::string& assetDirectory();
  static void setAssetDirectory(std::string dir);

  const std::string& name() const { return name_; }
  /// Seconds of sound at normal pitch.
  float length() const { return length_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  /// Sample frames (one sample per channel each).
  size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
  /// Interleaved samples.
  const std::vector<int16_t>& samples() const { return samples_; }

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int channels_;
  int sampleRate_;
  float length_;
};

}  // namespace engine
