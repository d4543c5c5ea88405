#include "game/scenes/map_nav.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "game/core/app_paths.h"
#include "game/scenes/map_layout.h"

namespace game {

namespace {

namespace fs = std::filesystem;

/// Younger files are not kept: a rewrite within the file system's timestamp granularity can leave
/// both the time and the size as they were.
constexpr auto kSettledAge = std::chrono::seconds(2);

/// What a map file looked like when it was hashed.
struct FileStamp {
  uintmax_t size = 0;
  fs::file_time_type written;
  bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const std::string& path) {
  std::error_code sizeError, timeError;
  const FileStamp stamp{fs::file_size(path, sizeError), fs::last_write_time(path, timeError)};
  if (sizeError || timeError) return std::nullopt;
  return stamp;
}

bool settled(const FileStamp& stamp) { return fs::file_time_type::clock::now() - stamp.written >= kSettledAge; }

/// The hashes kept this run, per map file and bake settings (keyed by the hash of the settings over
/// no source bytes, which covers every field the real hash covers).
class MapHashCache {
 public:
  std::optional<uint64_t> hash(const std::string& path, const engine::NavBakeSettings& settings) {
    const std::lock_guard lock(mutex_);
    const Key key{path, engine::navSourceHash({}, settings)};
    const std::optional<FileStamp> stamp = stampOf(path);
    if (const auto kept = entries_.find(key); kept != entries_.end()) {
      if (stamp && kept->second.first == *stamp) return kept->second.second;
      entries_.erase(kept);
    }
    const std::optional<uint64_t> hash = read(path, settings);
    if (hash && stamp && settled(*stamp)) entries_[key] = {*stamp, *hash};
    return hash;
  }
  int reads() const {
    const std::lock_guard lock(mutex_);
    return reads_;
  }

 private:
  using Key = std::pair<std::string, uint64_t>;

  std::optional<uint64_t> read(const std::string& path, const engine::NavBakeSettings& settings) {
    ++reads_;
    const engine::FileRead<std::vector<uint8_t>> map = engine::readBinaryFile(path, engine::kTextFileCap);
    if (!map.ok()) return std::nullopt;
    return engine::navSourceHash(map.bytes, settings);
  }

  mutable std::mutex mutex_;
  std::map<Key, std::pair<FileStamp, uint64_t>> entries_;
  int reads_ = 0;
};

MapHashCache& mapHashCache() {
  static MapHashCache cache;
  return cache;
}

}  // namespace

std::string mapNavPath(int mode) {
  std::string name = mapFileName(mode);
  name = name.substr(0, name.rfind('.')) + ".nav";
  return appPaths().dataDir + "/maps/" + name;
}

std::optional<uint64_t> mapNavHash(int mode, const engine::NavBakeSettings& settings) {
  return mapHashCache().hash(mapLayoutPath(mode), settings);
}

int mapNavHashFileReads() { return mapHashCache().reads(); }

bool loadMapNav(engine::NavigationSystem& nav, const BuiltMap& map, int mode) {
  const std::optional<uint64_t> hash = mapNavHash(mode, nav.bakeSettings());
  if (hash && nav.load(mapNavPath(mode), *hash) == engine::NavLoadStatus::Loaded) return true;
  if (hash)
    engine::logWarning("GAMEPLAY: baking the navigation mesh of {} at load; run scripts/bake_nav.sh to store it",
                       mapFileName(mode));
  return nav.bake(solidTriangles(*map.root));
}

}  // namespace game
