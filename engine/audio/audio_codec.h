// Sound file formats: decoding WAV (PCM 8/16-bit, mono/stereo, plain or extensible header) and Ogg
// Vorbis (through stb_vorbis) to 16-bit PCM, and writing 16-bit PCM WAV files.
// Depends only on the standard library (and stb_vorbis inside the .cpp).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Interleaved 16-bit samples, or the reason decoding failed.
struct DecodedPcm {
  std::vector<int16_t> samples;
  int channels = 0;
  int sampleRate = 0;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

DecodedPcm decodeWav(std::span<const uint8_t> bytes);
DecodedPcm decodeOgg(std::span<const uint8_t> bytes);
/// Picks the decoder from the file's magic bytes ("RIFF" or "OggS").
DecodedPcm decodeSound(std::span<const uint8_t> bytes);

/// A canonical 44-byte-header PCM WAV file of the given samples.
std::vector<uint8_t> encodeWav(std::span<const int16_t> samples, int channels, int sampleRate);
/// Writes `bytes` to `path`; false when the file cannot be written. (Reading goes through
/// engine/core/file_read.h.)
bool writeFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace engine
