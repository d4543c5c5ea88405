// What the game hands the engine at start, so the engine itself names nothing: the game's name
// (its per-user folders) and window title, the user folder, link and reachability settings from the
// environment, and the asset folder with the fonts and sounds in it.
//
// Environment variables the game reads (once, at start):
//   BREACHLINE_USER_DIR   the user folder when --user-dir is not given
//   BREACHLINE_INTERNET   0/off/false forces the device offline, 1/on/true online
//   BREACHLINE_TEST       set by the test runner: links are only logged, even in a window
// Depends on engine/platform, engine/ui (fonts), engine/audio (sounds), game/core/app_options.h.
#pragma once

#include <optional>
#include <string>

#include "engine/platform/platform.h"
#include "engine/platform/user_dirs.h"
#include "engine/platform/window.h"
#include "game/core/app_options.h"

namespace game {

/// The game's own name: its per-user folders are called this.
inline constexpr const char* kAppName = "breachline";
inline constexpr const char* kWindowTitle = "Breachline";

/// What the game takes from its environment variables.
struct AppEnvironment {
  std::string userDir;            // BREACHLINE_USER_DIR, empty when unset
  std::optional<bool> internet;   // BREACHLINE_INTERNET, nullopt when unset or not understood
  bool underTest = false;         // BREACHLINE_TEST set
};

AppEnvironment readAppEnvironment(const engine::EnvReader& env = engine::readProcessEnv);

/// The platform's settings for a run: the command line first, then the environment.
engine::PlatformConfig platformConfig(const AppOptions& options, const AppEnvironment& environment);
/// The window's title, and its size when --window gave one.
engine::WindowConfig windowConfig(const AppOptions& options);

/// Points the engine's sound loader and default fonts at the game's asset folder.
void useAssetFolder(const std::string& assetDir);

}  // namespace game
