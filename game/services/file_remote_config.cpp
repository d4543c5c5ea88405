/*
 * Keeps a set of boolean switches in step with a JSON file. The watcher looks at most once a
 * second and compares the file's write time with the one stored by the last fetch; a difference
 * leads to a full read. Readers see only the active map, which is replaced in one step after every
 * entry has passed.
 */
#include "game/services/file_remote_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"
#include "engine/core/log.h"

namespace game {

namespace fs = std::filesystem;

void FileRemoteConfig::fetchAndActivate() {
  std::error_code ec;
  // The stamp is taken before the read, so an edit made during it still looks new at the next
  // check. A rejected file is stamped too and is not read again until it changes.
  seen_ = fs::last_write_time(path_, ec);
  const engine::FileRead<std::string> file = engine::readTextFile(path_);
  if (file.status == engine::FileReadStatus::Missing) {
    engine::logInfo("REMOTE CONFIG: no source at \"{}\"; keeping the active values", path_);
    return;
  }
  if (!file.ok()) {
    engine::logWarning("REMOTE CONFIG: \"{}\" {}; keeping the active values", path_, file.reason);
    return;
  }
  nlohmann::json j = nlohmann::json::parse(file.bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::logWarning("REMOTE CONFIG: \"{}\" is not a JSON object; keeping the active values", path_);
    return;
  }
  std::map<std::string, bool, std::less<>> fetched;
  for (auto& [key, value] : j.items()) {
    if (!value.is_boolean()) {
      engine::logWarning("REMOTE CONFIG: \"{}\": \"{}\" is not true or false; keeping the active values", path_, key);
      return;
    }
    fetched[key] = value.get<bool>();
  }
  active_ = std::move(fetched);
  engine::logInfo("REMOTE CONFIG: {} values active", active_.size());
}

bool FileRemoteConfig::getBool(std::string_view key) const {
  auto it = active_.find(key);
  // An unknown key reads as false.
  return it != active_.end() && it->second;
}

void FileRemoteConfig::fetchIfChanged() {
  std::error_code ec;
  auto stamp = fs::last_write_time(path_, ec);
  if (!ec && stamp != seen_) fetchAndActivate();
}

void RemoteConfigWatcher::beginFrame() {
  const double now = engine::Engine::current().clock().unscaledTime;
  if (now < nextLook_) return;
  nextLook_ = now + 1.0;
  config_->fetchIfChanged();
}

}  // namespace game
