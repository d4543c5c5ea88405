// The preference store: 32-bit ints, 32-bit floats and strings under case-sensitive keys, with
// defaults on read and a presence test. Every set is durable when it returns (see the SQLite store).
// Depends on the standard library only; the SQLite store lives in sqlite_store.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// One key holds one value of one type; a read of another type returns the read's default.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int32_t getInt(std::string_view key, int32_t fallback = 0) const = 0;
  virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback = "") const = 0;
  /// Whether any value, of any type, is stored under `key`.
  virtual bool hasKey(std::string_view key) const = 0;

  /// Each set replaces the key's value and type.
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
};

/// Values kept in memory only: for unit tests and runs that must leave nothing behind.
std::unique_ptr<PreferenceStore> makeMemoryPreferenceStore();

/// What a set has survived once it returns. A killed process never loses a returned set; PowerLoss
/// also syncs the disk on every set so a power cut loses none either.
enum class PrefsDurability { ProcessCrash, PowerLoss };

/// The store in an SQLite file at `path` (created when missing). A damaged or unreadable file is
/// moved aside to "<path>.damaged-<time>" and the store starts empty; the move is logged. When no
/// file can be used at all the store lives in memory for this run (also logged).
std::unique_ptr<PreferenceStore> openSqlitePreferenceStore(
    const std::string& path, PrefsDurability durability = PrefsDurability::PowerLoss);

}  // namespace engine
