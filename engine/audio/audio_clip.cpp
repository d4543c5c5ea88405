/*
 * Turns names, file paths, bytes or raw samples into shared clips. A name is resolved to a path
 * under the asset folder, the path is looked up in a cache of weak references, and only on a miss
 * is the file read and decoded. Clips made from memory or from samples bypass the cache.
 */
#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <map>

#include "engine/audio/audio_codec.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// Built on first use, so a caller running during static initialisation still finds it constructed.
std::string& assetDir() {
  static std::string dir;
  return dir;
}

// Clips by file path; a clip leaves when its last user lets go.
std::map<std::string, std::weak_ptr<const AudioClip>>& clipCache() {
  static std::map<std::string, std::weak_ptr<const AudioClip>> cache;
  return cache;
}

AudioClipPtr fromDecoded(std::string name, DecodedPcm pcm, std::string_view where) {
  if (!pcm.ok()) {
    logWarning("AUDIO: cannot read sound \"{}\": {}", where, pcm.error);
    return nullptr;
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(pcm.samples), pcm.channels,
                                           pcm.sampleRate);
}

}  // namespace

// The divisors are raised to at least 1 before use. length_ calls frames(), so it must stay
// declared after samples_ and channels_: 88200 stereo samples at 44100 Hz are 44100 frames, or 1
// second.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels < 1 ? 1 : channels),
      sampleRate_(sampleRate < 1 ? 1 : sampleRate),
      length_(static_cast<float>(static_cast<double>(frames()) / sampleRate_)) {}

AudioClipPtr AudioClip::load(std::string_view name) {
  namespace fs = std::filesystem;
  fs::path base = fs::path(assetDir()) / "sounds";
  // The order decides which file wins when both exist: the .wav.
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path p = base / (std::string(name) + ext);
    std::error_code unreachable;  // a folder that cannot be looked into reads as "no such sound"
    if (fs::exists(p, unreachable)) return loadFile(p.string());
  }
  logWarning("AUDIO: no sound named \"{}\" in {}", name, base.string());
  return nullptr;
}

AudioClipPtr AudioClip::loadFile(const std::string& path) {
  auto& cache = clipCache();
  // An entry whose clip has died locks to null; the file is then read again and the entry
  // overwritten below.
  if (auto it = cache.find(path); it != cache.end())
    if (AudioClipPtr shared = it->second.lock()) return shared;
  const FileRead<std::vector<uint8_t>> file = readBinaryFile(path, kAssetFileCap);
  if (!file.ok()) {
    logWarning("AUDIO: cannot open sound file {}: it {}", path, file.reason);
    return nullptr;
  }
  AudioClipPtr clip =
      fromDecoded(std::filesystem::path(path).stem().string(), decodeSound(file.bytes), path);
  // A failed decode is not remembered, so the next load tries the file again.
  if (clip) cache[path] = clip;
  return clip;
}

AudioClipPtr AudioClip::fromMemory(std::string name, std::span<const uint8_t> bytes) {
  // Copied first, because name is moved away in the same call that needs it for the warning.
  std::string where = name;
  return fromDecoded(std::move(name), decodeSound(bytes), where);
}

AudioClipPtr AudioClip::fromSamples(std::string name, std::vector<int16_t> samples, int channels,
                                    int sampleRate) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

const std::string& AudioClip::assetDirectory() { return assetDir(); }
void AudioClip::setAssetDirectory(std::string dir) { assetDir() = std::move(dir); }

}  // namespace engine
