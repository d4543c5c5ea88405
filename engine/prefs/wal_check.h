// Checks an SQLite write-ahead log before SQLite replays it. SQLite stops replaying at the first frame
// whose checksum fails and drops the rest without a word; when valid commits follow such a frame, the
// log was damaged (not merely cut short by a crash) and committed updates would be lost.
// Depends on the standard library only.
#pragma once

#include <optional>
#include <string>

namespace engine::prefs_detail {

/// Why the log at `walPath` is damaged, or nothing when it is absent, empty, whole, or only ends in
/// a torn (never committed) write.
std::optional<std::string> walDamage(const std::string& walPath);

}  // namespace engine::prefs_detail
