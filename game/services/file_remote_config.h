// Remote configuration read from a JSON file of booleans (by default "remote_config.json" in the
// user folder): {"fps_int_ad_pause": true, "Win_Next_inter_active": false}. A fetch reads the file
// and activates it whole; a missing file, one that cannot be read (a directory, a read error, over
// 1 MB), bad JSON or a value that is not a boolean fails the fetch and keeps the active values.
// RemoteConfigWatcher fetches again whenever the file changes, so later edits are activated as they
// arrive. Depends on nlohmann-json, the engine file reader and the engine frame loop.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/services/remote_config.h"

namespace game {

class FileRemoteConfig final : public RemoteConfigService {
 public:
  explicit FileRemoteConfig(std::string path) : path_(std::move(path)) {}

  void fetchAndActivate() override;
  bool getBool(std::string_view key) const override;

  /// Fetches only when the file changed since the last look.
  void fetchIfChanged();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::map<std::string, bool, std::less<>> active_;
  std::filesystem::file_time_type seen_{};
};

/// Looks at the source file about once a second of real time.
class RemoteConfigWatcher final : public engine::EngineSystem {
 public:
  explicit RemoteConfigWatcher(std::shared_ptr<FileRemoteConfig> config) : config_(std::move(config)) {}
  void beginFrame() override;

 private:
  std::shared_ptr<FileRemoteConfig> config_;
  double nextLook_ = 0.0;
};

inline constexpr const char* kRemoteConfigFile = "remote_config.json";

}  // namespace game
