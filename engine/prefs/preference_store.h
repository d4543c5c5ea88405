// The preference store: 32-bit ints, 32-bit floats and strings under case-sensitive keys, with
// defaults on read and a presence test. A set is durable when it returns unless the file is locked by
// another process or cannot be written; then the value is held in memory (reads return it) and saved
// by a later retry (see the SQLite store and docs/saved-data.md).
// Depends on the standard library only; the SQLite store lives in sqlite_store.cpp.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Whether what has been set so far is on disk.
enum class PrefsSaving {
  Lasting,  ///< every set is on disk (or the store was made to live in memory on purpose)
  Held,     ///< some values wait in memory for another process to release its write lock
  Failing,  ///< some values could not be written (read-only or full disk, no usable file): they
            ///< last only for this run unless a later retry succeeds
};

/// One key holds one value of one type; a read of another type returns the read's default.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int32_t getInt(std::string_view key, int32_t fallback = 0) const = 0;
  virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
  /// Whether any value, of any type, is stored under `key`.
  virtual bool hasKey(std::string_view key) const = 0;

  /// Each set replaces the key's value and type. It never waits for another process's lock.
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;

  /// Tries once, without waiting, to save values held back by another process's lock. Cheap when
  /// nothing is held; the engine calls it every frame.
  virtual void retryHeldWrites() {}
  /// Tries to save every value not yet on disk, waiting at most `lockWait` for a lock. True when
  /// everything set so far is on disk. The engine calls it before each scene switch.
  virtual bool flush(std::chrono::milliseconds lockWait = std::chrono::milliseconds(0)) {
    (void)lockWait;
    return true;
  }
  virtual PrefsSaving saving() const { return PrefsSaving::Lasting; }
};

/// Values kept in memory only: for unit tests and runs that must leave nothing behind.
std::unique_ptr<PreferenceStore> makeMemoryPreferenceStore();

/// What a set has survived once it returns. A killed process never loses a returned set; PowerLoss
/// also syncs the disk on every set so a power cut loses none either.
enum class PrefsDurability { ProcessCrash, PowerLoss };

/// The store in an SQLite file at `path` (created when missing). The file's values are read once, at
/// open. A damaged file (not a database, failed integrity check, foreign tables) is moved aside to
/// "<path>.damaged-<time>" and the store starts empty; a damaged write-ahead log is copied to
/// "<path>-wal.damaged-<time>"; both are logged. A file that cannot be read for any other reason (a
/// lock, an I/O error) is left alone and the store lives in memory for this run. A file that can be
/// read but not written is read and its sets are held in memory and retried. Values that cannot be
/// represented (an int beyond 32 bits, a float beyond float range) read as the default, with a
/// warning. Destroying the store flushes it, waiting up to 2 s for a lock.
std::unique_ptr<PreferenceStore> openSqlitePreferenceStore(
    const std::string& path, PrefsDurability durability = PrefsDurability::PowerLoss);

}  // namespace engine
