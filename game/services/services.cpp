/*
 * Brings the services up in a fixed order, with the flags installed and fetched before the ads
 * manager is created.
 */
#include "game/services/services.h"

#include <filesystem>

#include "game/services/ads_manager.h"
#include "game/services/analytics_outbox.h"
#include "game/services/crash_reporter.h"
#include "game/services/file_remote_config.h"

namespace game {

void startServices(engine::Engine& engine, const std::string& dataDir, const std::string& userDir) {
  const std::filesystem::path user(userDir);
  CrashReporter::collectPrevious(userDir);
  installAnalytics(std::make_shared<OutboxAnalytics>((user / kOutboxFile).string()));

  // One object is shared by RemoteConfig, which reads flags from it, and the watcher system, so
  // both work on the same values.
  auto remote = std::make_shared<FileRemoteConfig>((user / kRemoteConfigFile).string());
  RemoteConfig::install(remote);
  engine.addSystem<RemoteConfigWatcher>(remote);
  remote->fetchAndActivate();

  createAdsManager(engine, dataDir, userDir);
  CrashReportingStartup::userDir = userDir;
}

}  // namespace game
