// The start path in process, headless at the default fixed step: the plain start to its first
// frame; the splash to the main menu's first frame for a returning player; the main menu to the
// first Gameplay frame through the level loading screen. A headless run does not sleep through
// the specified waits (6 s, 7 s, 7 s of scaled time, and the loading screen's 2 s): their frames
// run back to back, so the counters split each path into the frames that loaded or switched a
// scene (the work the player waits on beyond the waits) and the frames that only waited.
// Depends on the game (GameApp, the main menu controller) and Google Benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_app.h"
#include "game/core/saved_keys.h"
#include "game/core/loading_level_controller.h"
#include "game/menus/main_menu_controller.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Times each frame, sorts it into loading or waiting, and quits once `target` is active.
class PathTimer : public engine::EngineSystem {
 public:
  PathTimer(engine::Engine& e, std::string target) : engine_(e), target_(std::move(target)) {}
  std::vector<std::function<void()>> firstFrames;  // one a frame: starts a path a button would start

  void beginFrame() override {
    frameStart_ = Clock::now();
    loadingAtStart_ = engine_.scenes().loading();
    heldAtStart_ = heldByLoadingScreen();
  }
  void sceneActivated() override { switched_ = true; }
  void endFrame() override {
    if (next_ < firstFrames.size()) firstFrames[next_++]();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart_).count();
    const bool built = switched_ || ((loadingAtStart_ || engine_.scenes().loading()) && !heldAtStart_);
    (built ? loadMs : waitMs) += ms;
    ++(built ? loadFrames : waitFrames);
    if (switched_ && engine_.scenes().active().name == target_) engine_.system<engine::Platform>()->quit();
    switched_ = false;
  }

  double loadMs = 0, waitMs = 0;
  int loadFrames = 0, waitFrames = 0;

 private:
  /// A built load the loading screen holds for its 2 s before letting it switch: a wait.
  static bool heldByLoadingScreen() {
    const auto& screen = game::LoadingLevelController::instance;
    return screen && screen->LoadingSlider->value() >= 1.0f;
  }

  engine::Engine& engine_;
  std::string target_;
  Clock::time_point frameStart_;
  bool loadingAtStart_ = false, heldAtStart_ = false, switched_ = false;
  size_t next_ = 0;
};

std::string userDir() {
  const auto dir = std::filesystem::temp_directory_path() / "breachline-bench-start-path";
  std::filesystem::create_directories(dir);
  return dir.string();
}

/// Runs the app from `scene` until `target` switches in; the counters are per iteration (ms).
void timePath(benchmark::State& state, const std::string& scene, const std::string& target,
              const std::vector<std::function<void()>>& start = {}) {
  double load = 0, wait = 0, loadFrames = 0, waitFrames = 0;
  for (auto _ : state) {
    game::AppOptions o;
    o.headless = true;
    o.scene = scene;
    o.frames = 100000;
    o.userDir = userDir();
    game::GameApp app(o);
    game::keys::PrivacyChecked.set(1);  // a returning player: the panel does not wait for a tap
    PathTimer& timer = app.engine().addSystem<PathTimer>(app.engine(), target);
    timer.firstFrames = start;
    if (app.run() != game::kExitOk || app.engine().scenes().active().name != target) {
      state.SkipWithError(("did not reach " + target + ": " + app.error()).c_str());
      return;
    }
    load += timer.loadMs, wait += timer.waitMs, loadFrames += timer.loadFrames, waitFrames += timer.waitFrames;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = load / n;
  state.counters["wait_ms"] = wait / n;
  state.counters["load_frames"] = loadFrames / n;
  state.counters["wait_frames"] = waitFrames / n;
}

/// `breachline --headless --frames 1` in process: made and run to the end of the boot scene's
/// first frame (bench/start_up.sh times the whole process, windowed and headless).
void BM_PlainStartFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    game::AppOptions o;
    o.headless = true;
    o.frames = 1;
    o.userDir = userDir();
    game::GameApp app(o);
    if (app.run() != game::kExitOk) state.SkipWithError(app.error().c_str());
  }
}
BENCHMARK(BM_PlainStartFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SplashToMainMenu(benchmark::State& state) { timePath(state, "Splash", "MainMenu"); }
BENCHMARK(BM_SplashToMainMenu)->Unit(benchmark::kMillisecond);

/// Level selection's PLAY, tapped through the UI: the menu's 7 s overlay, then the level loading
/// screen (its 2 s hold) until the first Gameplay frame.
void BM_MainMenuToGameplay(benchmark::State& state) {
  timePath(state, "MainMenu", "Gameplay",
           {[] {
              game::MainMenuController& menu = *game::MainMenuController::instance;
              for (const auto& panel : {menu.MainMenuPanel, menu.DailyRewardPanel}) panel->setActive(false);
              menu.LevelSelectionPanel->setActive(true);
            },
            [] {},  // the panel lays out
            [] {
              engine::Engine& e = engine::Engine::current();
              e.system<engine::UiSystem>()->tap(*engine::GameObject::find("NextPlayButton"));
            }});
}
BENCHMARK(BM_MainMenuToGameplay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
