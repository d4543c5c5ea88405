#include "engine/platform/user_dirs.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

std::string readProcessEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

namespace {

std::filesystem::path homeDir(const EnvReader& env) {
  const std::string home = env("HOME");
  // No home at all: keep the files beside the working folder.
  return home.empty() ? std::filesystem::path(".") : std::filesystem::path(home);
}

}  // namespace

UserDirs resolveUserDirs(const std::string& app, const std::string& overrideDir, const EnvReader& env) {
  namespace fs = std::filesystem;
  if (!overrideDir.empty()) return {overrideDir, (fs::path(overrideDir) / "cache").string()};

  const fs::path home = homeDir(env);
  std::string dataBase = env("XDG_DATA_HOME");
  std::string cacheBase = env("XDG_CACHE_HOME");
  // XDG says relative values are invalid and must be ignored.
  if (dataBase.empty() || fs::path(dataBase).is_relative()) dataBase = (home / ".local/share").string();
  if (cacheBase.empty() || fs::path(cacheBase).is_relative()) cacheBase = (home / ".cache").string();
  return {(fs::path(dataBase) / app).string(), (fs::path(cacheBase) / app).string()};
}

bool ensureDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) {
    logError("PLATFORM: cannot create folder {}: {}", path, ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
