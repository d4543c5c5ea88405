// The game executable's command line: the options a run is made of, and their parser. Kept apart
// from main() so tests can parse without starting a process. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  bool autoplay = false;     // seeded random play by a bot
  bool stats = false;        // frame-time readout on screen and in the log
};

/// The longest fixed step a run accepts: the engine counts no frame as longer than this.
inline constexpr float kMaxFixedDt = 1.0f / 3.0f;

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
