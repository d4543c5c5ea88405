// The write-ahead log check (see wal_check.h). Log layout, from SQLite's file format: a 32-byte
// header (magic, version, page size, checkpoint sequence, two salts, two checksum words), then frames
// of a 24-byte header (page number, database size after a commit or 0, the two salts, two checksum
// words) and one page. Header words are big-endian; the checksum runs over 32-bit words in the byte
// order the magic names, each frame's seeded by the one before.
#include "engine/prefs/wal_check.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::prefs_detail {
namespace {

constexpr uint32_t kMagicLittleEndian = 0x377f0682;
constexpr uint32_t kMagicBigEndian = 0x377f0683;
constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;

using Bytes = std::vector<unsigned char>;
using Checksum = std::array<uint32_t, 2>;

uint32_t bigEndian(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
uint32_t littleEndian(const unsigned char* p) {
  return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

Checksum checksum(const unsigned char* data, size_t bytes, bool big, Checksum seed) {
  for (size_t i = 0; i + 8 <= bytes; i += 8) {
    seed[0] += (big ? bigEndian(data + i) : littleEndian(data + i)) + seed[1];
    seed[1] += (big ? bigEndian(data + i + 4) : littleEndian(data + i + 4)) + seed[0];
  }
  return seed;
}

struct Log {
  const Bytes& bytes;
  bool big;
  size_t pageSize;
  uint32_t salt[2];

  size_t frameBytes() const { return kFrameHeaderBytes + pageSize; }
  size_t frames() const { return (bytes.size() - kHeaderBytes) / frameBytes(); }
  const unsigned char* frame(size_t i) const { return bytes.data() + kHeaderBytes + i * frameBytes(); }
  Checksum storedChecksum(const unsigned char* f) const { return {bigEndian(f + 16), bigEndian(f + 20)}; }

  // Whether frame `f` belongs to this log and its checksum follows from `seed`.
  bool valid(const unsigned char* f, Checksum seed) const {
    if (bigEndian(f + 8) != salt[0] || bigEndian(f + 12) != salt[1]) return false;
    Checksum sum = checksum(f + kFrameHeaderBytes, pageSize, big, checksum(f, 8, big, seed));
    return sum == storedChecksum(f);
  }
};

Bytes readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Whether a commit frame after frame `bad` checks out against its predecessor's stored checksum:
// then the frames were written whole and only something in between went bad.
bool commitFollows(const Log& log, size_t bad) {
  for (size_t i = bad + 1; i < log.frames(); ++i) {
    const unsigned char* f = log.frame(i);
    if (bigEndian(f + 4) != 0 && log.valid(f, log.storedChecksum(log.frame(i - 1)))) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> walDamage(const std::string& walPath) {
  const Bytes bytes = readAll(walPath);
  if (bytes.size() < kHeaderBytes) return std::nullopt;  // SQLite treats this as no log
  const uint32_t magic = bigEndian(bytes.data());
  const bool big = magic == kMagicBigEndian;
  const size_t pageSize = bigEndian(bytes.data() + 8);
  const bool sizeOk = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
  const bool hasFrames = sizeOk && bytes.size() >= kHeaderBytes + kFrameHeaderBytes + pageSize;
  if ((magic != kMagicLittleEndian && !big) || !sizeOk)
    return bytes.size() > kHeaderBytes ? std::optional<std::string>("the log header is not a log header")
                                       : std::nullopt;
  Checksum seed = checksum(bytes.data(), 24, big, {0, 0});
  if (seed != Checksum{bigEndian(bytes.data() + 24), bigEndian(bytes.data() + 28)})
    return hasFrames ? std::optional<std::string>("the log header fails its checksum") : std::nullopt;
  Log log{bytes, big, pageSize, {bigEndian(bytes.data() + 16), bigEndian(bytes.data() + 20)}};
  for (size_t i = 0; i < log.frames(); ++i) {
    const unsigned char* f = log.frame(i);
    if (log.valid(f, seed)) {
      seed = log.storedChecksum(f);
      continue;
    }
    if (!commitFollows(log, i)) return std::nullopt;
    return "frame " + std::to_string(i + 1) + " of " + std::to_string(log.frames()) +
           " fails its checksum and committed frames follow it";
  }
  return std::nullopt;
}

}  // namespace engine::prefs_detail
