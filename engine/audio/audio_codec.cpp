/*
 * Converts between sound file bytes and interleaved 16-bit samples. decodeSound looks at the first
 * four bytes and hands the data to stb_vorbis or to the RIFF chunk walker, which must meet a valid
 * format chunk before the data chunk. Both report trouble through the error text of the result
 * rather than by throwing. encodeWav goes the other way and builds a whole file in memory, which
 * writeFile can put on disk.
 */
#include "engine/audio/audio_codec.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; putting them together byte by byte works on any host and at
// unaligned addresses. Bytes 34 12 (hex) read as 0x1234.
uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t readU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void putU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void putU32(std::vector<uint8_t>& out, uint32_t v) {
  putU16(out, static_cast<uint16_t>(v));
  putU16(out, static_cast<uint16_t>(v >> 16));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

DecodedPcm failure(std::string why) {
  DecodedPcm d;
  d.error = std::move(why);
  return d;
}

struct WavFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bits = 0;
};

// Reads the "fmt " chunk; an extensible header carries the real format in its sub-format GUID.
WavFormat parseFormat(const uint8_t* p, uint32_t size) {
  WavFormat f;
  // The tag stays 0 for a chunk this short, so checkFormat turns it down as not PCM.
  if (size < 16) return f;
  f.tag = readU16(p);
  f.channels = readU16(p + 2);
  f.sampleRate = readU32(p + 4);
  f.bits = readU16(p + 14);
  // The sub-format GUID starts at byte 24 and its first two bytes are the format tag, hence the
  // minimum of 26.
  if (f.tag == kFormatExtensible && size >= 26) f.tag = readU16(p + 24);
  return f;
}

// Returns an empty string when the format is usable. decodeWav relies on these limits: with 1 or 2
// channels of 8 or 16 bits, a frame is 1, 2 or 4 bytes and so can be divided by.
std::string checkFormat(const WavFormat& f) {
  if (f.tag != kFormatPcm) return "not PCM (format " + std::to_string(f.tag) + ")";
  if (f.channels != 1 && f.channels != 2)
    return std::to_string(f.channels) + " channels (mono or stereo only)";
  if (f.bits != 8 && f.bits != 16) return std::to_string(f.bits) + "-bit samples (8 or 16 only)";
  if (f.sampleRate == 0 || f.sampleRate > 384000) return "bad sample rate";
  return {};
}

// For 8-bit input, 0 becomes -32768, 128 becomes 0 and 255 becomes 32512. For 16-bit input the
// loop bound leaves out an odd last byte.
std::vector<int16_t> widenPcm(const uint8_t* p, uint32_t size, uint16_t bits) {
  std::vector<int16_t> out;
  if (bits == 8) {  // unsigned, centred on 128
    out.reserve(size);
    for (uint32_t i = 0; i < size; ++i) out.push_back(static_cast<int16_t>((p[i] - 128) * 256));
  } else {
    out.reserve(size / 2);
    for (uint32_t i = 0; i + 1 < size; i += 2) out.push_back(static_cast<int16_t>(readU16(p + i)));
  }
  return out;
}

}  // namespace

DecodedPcm decodeWav(std::span<const uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return failure("not a RIFF/WAVE file");
  WavFormat format;
  bool haveFormat = false;
  size_t pos = 12;
  // A chunk header takes 8 bytes; requiring them here also keeps the subtraction for available
  // from wrapping below zero.
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    uint32_t size = readU32(chunk + 4);
    size_t available = bytes.size() - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // parseFormat reads by the declared size, so that size has to fit in the bytes present.
      if (size > available) return failure("truncated format chunk");
      format = parseFormat(chunk + 8, size);
      haveFormat = true;
      if (std::string why = checkFormat(format); !why.empty()) return failure(why);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Without a format the frame size would be 0 and the remainder below would divide by zero.
      if (!haveFormat) return failure("data before the format chunk");
      // A writer that never finished its header leaves a huge size: take what is there.
      uint32_t usable = static_cast<uint32_t>(std::min<size_t>(size, available));
      uint32_t frameBytes = format.channels * (format.bits / 8u);
      // Drops a partial last frame so that the channels stay paired: 4099 bytes of 16-bit stereo
      // (4 bytes a frame) become 4096.
      usable -= usable % frameBytes;
      DecodedPcm d;
      d.samples = widenPcm(chunk + 8, usable, format.bits);
      d.channels = format.channels;
      d.sampleRate = static_cast<int>(format.sampleRate);
      return d;
    }
    // A chunk of size 5 advances by 8 + 5 + 1 = 14 bytes. A size running past the end of the file
    // simply ends the loop.
    pos += 8 + static_cast<size_t>(size) + (size & 1u);  // chunks are padded to even sizes
  }
  return failure(haveFormat ? "no data chunk" : "no format chunk");
}

DecodedPcm decodeOgg(std::span<const uint8_t> bytes) {
  // stb_vorbis takes the length as an int, so a larger size would not survive the cast.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) return failure("file too large");
  int channels = 0, rate = 0;
  short* data = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels,
                                        &rate, &data);
  // A negative count is the library's failure code. The buffer comes from malloc, so each way out
  // of here must free it; freeing null does nothing.
  if (frames < 0 || !data) {
    std::free(data);
    return failure("not a readable Ogg Vorbis stream");
  }
  DecodedPcm d;
  if (channels != 1 && channels != 2) {
    d.error = std::to_string(channels) + " channels (mono or stereo only)";
  } else {
    // The frame count is per channel, so the total is frames times channels.
    d.samples.assign(data, data + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    d.channels = channels;
    d.sampleRate = rate;
  }
  std::free(data);
  return d;
}

// Whatever does not start with "OggS" goes to decodeWav, whose header check supplies the error for
// unknown formats.
DecodedPcm decodeSound(std::span<const uint8_t> bytes) {
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(bytes);
  return decodeWav(bytes);
}

// The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8 for
// the data header make 36. Two stereo frames are 8 data bytes, so the size field says 44 and the
// file has 52 bytes.
std::vector<uint8_t> encodeWav(std::span<const int16_t> samples, int channels, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  putU32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  putU32(out, 16);
  putU16(out, kFormatPcm);
  putU16(out, static_cast<uint16_t>(channels));
  putU32(out, static_cast<uint32_t>(sampleRate));
  putU32(out, static_cast<uint32_t>(sampleRate * channels * 2));  // bytes per second
  putU16(out, static_cast<uint16_t>(channels * 2));               // bytes per frame
  putU16(out, 16);
  putTag(out, "data");
  putU32(out, dataBytes);
  for (int16_t s : samples) putU16(out, static_cast<uint16_t>(s));
  return out;
}

// A stream that failed to open ignores the write and stays failed, so the one test at the end
// covers the open too.
bool writeFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace engine
