// The game executable's command line: the options a run is made of, and their parser. Kept apart
// from main() so tests can parse without starting a process. Depends on the screen size of
// engine/platform and the safe-area inset of engine/ui (their value types and parsers only).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/screen.h"
#include "engine/ui/safe_area.h"

namespace game {

struct AppOptions {
  bool headless = false;     // no window, no GL, null audio
  std::string scene;         // empty: the scene at build index 0
  int frames = -1;           // negative: run until quit (or, driven, until the script ends)
  float fixedDt = 0.02f;     // physics step; headless frames also last exactly this long
  uint64_t seed = 1;
  std::string userDir;       // empty: $BREACHLINE_USER_DIR, else the XDG data folder
  std::string dataDir;       // empty: the data/ folder of the source tree
  std::string screenshot;    // PNG of the last frame, written when the run ends
  std::string drive;         // driver script fed to the game
  bool autoplay = false;     // a bot plays the saved selection (game/bot/level_bot.h)
  std::string autoplayReport;  // the bot's report as JSON, written when the run ends
  bool monkey = false;       // seeded random walking, looking, firing and tapping, for soak runs
  bool stats = false;        // frame-time readout on screen and in the log
  bool touch = false;        // play as on a touch screen, whatever the system reports
  std::optional<int> fps;    // frame rate to hold (0 uncapped); empty: the saved cap, headless uncapped
  std::optional<engine::ScreenSize> window;  // the window, or the headless screen; empty: the defaults
  engine::SafeAreaInsets safeArea;           // kept clear by the HUD and panels
  // Full-screen adverts paced as stores expect (game/services/ad_pacing.h). The command line turns
  // it on unless told otherwise; a run built in code (tests, flows) leaves it off, so adverts show
  // exactly where the placements ask.
  bool adPacing = false;
};

/// The fixed steps a run accepts. A shorter step than the least would crawl (a step of 1e-45 s
/// freezes game time); the longest stays within the longest frame the engine counts, 1/3 s.
inline constexpr float kMinFixedDt = 0.001f;
inline constexpr float kMaxFixedDt = 0.333f;
/// The highest frame rate --fps takes.
inline constexpr int kMaxFps = 1000;

struct CommandLine {
  enum class Action { Run, Help, Error };
  Action action = Action::Run;
  AppOptions options;
  std::string error;  // set with Action::Error
};

/// Parses the arguments after the program name. `--flag value` and `--flag=value` both work;
/// `--help` anywhere asks for the usage text.
CommandLine parseCommandLine(const std::vector<std::string>& args);
CommandLine parseCommandLine(int argc, const char* const* argv);

/// The text --help prints.
std::string usageText();

/// Exit codes of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;     // the game could not start (no window, ...)
inline constexpr int kExitUsage = 2;       // a bad command line, scene name or script
inline constexpr int kExitStepFailed = 3;  // a driver step failed

}  // namespace game
