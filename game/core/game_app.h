// GameApp: the one place that composes a running game. From the options it makes the engine (seed,
// fixed step), sizes the window or headless screen and gives the UI its safe area, plugs the systems
// in frame order (platform, input, physics, animation, navigation, tweens, audio, UI, the focus watch
// of app_lifecycle.h, render, then the driver; a script naming a button or axis the game does not
// read is refused), hands the engine what the game decides (its name, window title, folders and
// environment settings from app_setup.h, the asset folder, the desktop bindings), opens the preference store ("prefs.sqlite" in the user
// folder), registers the scenes and runs the frame loop: headless, frames of exactly the fixed step
// (so runs repeat exactly); in a window, real frame times until quit, held to the frame cap by a
// frame pacer (the saved cap, or --fps; a headless run is paced only when --fps asks for it). The
// graphics quality system is added with the others and applies the saved quality at start.
//
// Tests and flows make a headless GameApp and call run(); main() only parses the command line.
// Depends on the whole engine, game/core/app_options.h and game/scenes.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/frame_pacer.h"
#include "engine/driver/driver.h"
#include "engine/render/frame_stats.h"
#include "game/core/app_options.h"

namespace engine {
class Platform;
class Window;
class RenderSystem;
class UiSystem;
}  // namespace engine

namespace game {

class LevelBot;
class GraphicsQuality;

class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  /// Drives the run with a script given as text (flows); replaces any --drive file. False, with
  /// error() saying where, when it does not parse.
  bool setScript(std::string_view text, std::string name = "script");

  /// Plays the run to its end: the frame count, the script's end or quit, a failed step or the
  /// window closing. Returns the exit code (see app_options.h); error() says what went wrong.
  /// Call it once.
  int run();

  engine::Engine& engine() { return *engine_; }
  const AppOptions& options() const { return options_; }
  /// The folder holding the preferences and the other user files.
  const std::string& userDir() const { return userDir_; }
  /// The driver playing this run's script, or null.
  engine::ScriptDriver* driver() const { return driver_; }
  const std::string& error() const { return error_; }
  int framesRun() const { return framesRun_; }

 private:
  void addSystems(std::unique_ptr<engine::Window> window);
  int start();
  int loadDriveFile();
  engine::DriverHooks driverHooks();
  std::string firstScene() const;
  bool keepRunning() const;
  void runOneFrame();
  float frameSeconds();
  void showStats(float frameSeconds);
  /// The frame rate to hold now: --fps, else headless uncapped, else the graphics settings' cap.
  int frameCap() const;
  void pace();
  int finish();
  /// The bot's line in the log and, when asked, its JSON report.
  int reportBot();
  engine::Vec2 screenSize() const;
  int fail(int code, std::string message);

  AppOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  engine::Platform* platform_ = nullptr;
  engine::UiSystem* ui_ = nullptr;
  engine::RenderSystem* render_ = nullptr;
  GraphicsQuality* quality_ = nullptr;
  engine::SteadyPacerClock pacerClock_;
  engine::FramePacer pacer_{pacerClock_};
  std::optional<int> pacedCap_;  // the cap vsync was last set for
  std::optional<engine::Script> script_;
  engine::ScriptDriver* driver_ = nullptr;
  LevelBot* bot_ = nullptr;
  std::string userDir_;
  std::string error_;
  bool windowMissing_ = false;
  bool started_ = false;
  int framesRun_ = 0;
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
  engine::FrameStatsMeter stats_;  // fed only with --stats
};

}  // namespace game
