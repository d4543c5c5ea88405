// Reading whole files that come from outside the program (data tables, settings, scripts, fonts,
// sounds) through one door, so every caller gets the same checks: only a regular file is read (a
// directory, a pipe or a device is refused before anything blocks on it), never more than a size
// cap, and every failure comes back as a value with its reason for the caller to log and fall back
// on. Nothing here throws. Depends only on the standard library and POSIX file calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class FileReadStatus {
  Ok,
  Missing,         // no such file (or a folder on its path is missing)
  NotRegularFile,  // a directory, pipe, socket or device
  ReadError,       // it exists but cannot be opened or read (permissions, I/O error)
  TooLarge,        // bigger than the caller's cap; nothing was read
};

/// The cap for settings, data files and scripts: nothing the game reads as text comes near it.
inline constexpr size_t kTextFileCap = size_t{1} << 20;
/// The cap for assets (fonts, sounds): room for a full-size font or a long track, still bounded.
inline constexpr size_t kAssetFileCap = size_t{64} << 20;

/// A file's bytes, or why there are none.
template <class Bytes>
struct FileRead {
  Bytes bytes;
  FileReadStatus status = FileReadStatus::Ok;
  /// Empty when read; else a phrase to follow the path in a log line, e.g. "is a directory".
  std::string reason;
  bool ok() const { return status == FileReadStatus::Ok; }
};

/// The whole file as text (bytes unchanged), refused when larger than `maxBytes`.
FileRead<std::string> readTextFile(const std::string& path, size_t maxBytes = kTextFileCap);
/// The whole file as bytes, refused when larger than `maxBytes`.
FileRead<std::vector<uint8_t>> readBinaryFile(const std::string& path, size_t maxBytes = kAssetFileCap);
/// The last `maxBytes` of the file (all of it when smaller): for logs that only grow, where the end
/// is what matters. `TooLarge` never happens here.
FileRead<std::string> readTextFileTail(const std::string& path, size_t maxBytes);

}  // namespace engine
