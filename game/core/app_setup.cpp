/*
 * Turns the command line and environment variables into the engine's platform and window settings,
 * and points its sound and font loaders at the asset folder. What readAppEnvironment returns feeds
 * platformConfig, where a user folder from the options wins over the environment's.
 */
#include "game/core/app_setup.h"

#include "engine/audio/audio_clip.h"
#include "engine/ui/font.h"

namespace game {
namespace {

// Matches exact lower-case words only: "ON" or "" gives nullopt, which is kept apart from a plain
// false.
std::optional<bool> parseSwitch(const std::string& v) {
  if (v == "0" || v == "off" || v == "false") return false;
  if (v == "1" || v == "on" || v == "true") return true;
  return std::nullopt;
}

}  // namespace

AppEnvironment readAppEnvironment(const engine::EnvReader& env) {
  // Any non-empty BREACHLINE_TEST counts as set, even "0".
  return {.userDir = env("BREACHLINE_USER_DIR"),
          .internet = parseSwitch(env("BREACHLINE_INTERNET")),
          .underTest = !env("BREACHLINE_TEST").empty()};
}

engine::PlatformConfig platformConfig(const AppOptions& options, const AppEnvironment& environment) {
  engine::PlatformConfig config{.appName = kAppName,
                                .userDir = options.userDir.empty() ? environment.userDir : options.userDir,
                                .openLinks = !environment.underTest,
                                .internetReachable = environment.internet,
                                .followWindowFocus = !environment.underTest};
  if (options.window) {  // a headless run lays its UI out on a screen of this size
    config.virtualWidth = options.window->width;
    config.virtualHeight = options.window->height;
  }
  return config;
}

// Without --window the size fields keep WindowConfig's own defaults.
engine::WindowConfig windowConfig(const AppOptions& options) {
  engine::WindowConfig config{.title = kWindowTitle};
  if (options.window) {
    config.width = options.window->width;
    config.height = options.window->height;
  }
  return config;
}

// Only builds paths from assetDir and passes them on; it does not check here that the files exist.
void useAssetFolder(const std::string& assetDir) {
  engine::AudioClip::setAssetDirectory(assetDir);
  const std::string regular = assetDir + "/fonts/DejaVuSans.ttf", bold = assetDir + "/fonts/DejaVuSans-Bold.ttf";
  engine::Font::setDefaultFiles(regular, bold);
  // Both faces bake while the engine's systems come up; the first scene's texts wait for them.
  engine::Font::bakeAhead(regular);
  engine::Font::bakeAhead(bold);
}

}  // namespace game
