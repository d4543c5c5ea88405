// Where the game keeps its files for this user: the data folder (preferences, crash reports,
// analytics outbox, share sheet output) and the cache folder. Follows the XDG base directories,
// with an explicit override (the app's choice, say from its command line) that puts both under one
// folder so tests and bots leave nothing in the real home. Depends on the standard library only.
#pragma once

#include <functional>
#include <string>

namespace engine {

/// Reads one environment variable; empty when unset. Tests pass their own.
using EnvReader = std::function<std::string(const char* name)>;
std::string readProcessEnv(const char* name);

struct UserDirs {
  std::string data;
  std::string cache;
};

/// Resolves the folders for application `app`. `overrideDir`, when not empty, wins over the XDG ones.
UserDirs resolveUserDirs(const std::string& app, const std::string& overrideDir,
                         const EnvReader& env = readProcessEnv);

/// Creates `path` and its parents when missing; false (and a log line) when that fails.
bool ensureDirectory(const std::string& path);

}  // namespace engine
