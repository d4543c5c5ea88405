// The frame cost of a whole level as the autoplay bot plays it: the real application headless
// (GameApp, every system a headless run has, frames of exactly the fixed 0.02 s step) started on the
// main menu, where the bot walks the selection screens to level selection's PLAY, through level 1 of
// the selected map to the first frame that shows the result panel. Each frame is timed in the
// process's CPU time (steady on a loaded machine, where wall time counts the waits for a core too);
// the frames of the Gameplay scene's load (its start to the switch) are summed apart from play.
// Each map is played three times; the line "median" takes the median of each figure.
//
//   bench_autoplay_level              every map
//   bench_autoplay_level --map M      map M (0-3) only
//
// Depends on game/core (GameApp, the saved selection, the map names) and the level controller.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/engine.h"
#include "game/core/game_app.h"
#include "game/core/game_modes.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"

namespace {

constexpr int kRuns = 3;
constexpr int kFrameLimit = 30000;  // 10 minutes of play: a level that has not ended by then has stalled

// The figures of one run. The frame figures are CPU milliseconds over the frames of play.
struct Run {
  bool ended = false;
  bool won = false;
  int kills = 0;
  int loadFrames = 0;
  double loadMs = 0.0, loadWallMs = 0.0;  // CPU counts the bake's worker threads too
  int frames = 0;
  double mean = 0.0, median = 0.0, p95 = 0.0, p99 = 0.0, max = 0.0;
};

double cpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// A user folder of its own for each run, so every run starts from the same plain preferences.
class FreshUserDir {
 public:
  FreshUserDir(int map, int run)
      : path_(std::filesystem::temp_directory_path() /
              ("breachline-bench-autoplay-" + std::to_string(getpid()) + "-" + std::to_string(map) + "-" +
               std::to_string(run))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~FreshUserDir() { std::filesystem::remove_all(path_); }
  FreshUserDir(const FreshUserDir&) = delete;
  FreshUserDir& operator=(const FreshUserDir&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

bool gameplayUnderWay(engine::Engine& e) {
  const engine::SceneInfo* pending = e.scenes().pendingScene();
  return (pending && pending->name == "Gameplay") || e.scenes().active().name == "Gameplay";
}

bool resultPanelShown() {
  const game::GameManager* level = game::GameManager::instance.get();
  if (!level) return false;
  const auto shown = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); };
  return shown(level->MissionCompPanel) || shown(level->MissionFailPanel);
}

double timedFrame(engine::Engine& e, float dt) {
  const double t0 = cpuMilliseconds();
  e.runFrame(dt);
  return cpuMilliseconds() - t0;
}

double rank(const std::vector<double>& sorted, double q) {
  const size_t at = static_cast<size_t>(std::max(1.0, std::ceil(q * static_cast<double>(sorted.size()))));
  return sorted[std::min(sorted.size(), at) - 1];
}

void summarise(std::vector<double> ms, Run& run) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  run.frames = static_cast<int>(ms.size());
  run.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  run.median = rank(ms, 0.5);
  run.p95 = rank(ms, 0.95);
  run.p99 = rank(ms, 0.99);
  run.max = ms.back();
}

// Plays the frames from the start of the Gameplay load to the result panel; false when the run ends otherwise.
bool playToResult(engine::Engine& e, float dt, Run& run) {
  int frame = 0;
  for (; frame < kFrameLimit && !gameplayUnderWay(e); ++frame) e.runFrame(dt);
  std::vector<double> play;
  for (; frame < kFrameLimit && !resultPanelShown(); ++frame) {
    const bool loading = e.scenes().active().name != "Gameplay";
    const auto wall0 = std::chrono::steady_clock::now();
    const double ms = timedFrame(e, dt);
    if (!loading) {
      play.push_back(ms);
      continue;
    }
    ++run.loadFrames;
    run.loadMs += ms;
    run.loadWallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
  }
  summarise(std::move(play), run);
  return resultPanelShown();
}

Run playLevelOne(int map, int index) {
  FreshUserDir dir(map, index);
  game::AppOptions o;
  o.headless = true;
  o.userDir = dir.path();
  o.autoplay = true;
  o.scene = "MainMenu";
  o.frames = 1;  // starts the app on the main menu; the frames after it are run here
  game::GameApp app(o);
  game::keys::ModeSelected.set(map, app.engine().prefs());
  if (map > 0) game::keys::LevelsUnlocked.set(map - 1, 29, app.engine().prefs());  // the map is open
  Run run;
  if (app.run() != game::kExitOk) {
    std::fprintf(stderr, "the app did not start: %s\n", app.error().c_str());
    return run;
  }
  run.ended = playToResult(app.engine(), o.fixedDt, run);
  if (const game::GameManager* level = game::GameManager::instance.get()) {
    run.won = level->levelCompleted();
    run.kills = level->kills();
  }
  return run;
}

void printRun(const char* label, const Run& r) {
  std::printf("  %-7s %s, %d kills; load %d frames %.1f ms CPU (%.1f ms wall); play %d frames: "
              "mean %.3f  median %.3f  p95 %.3f  p99 %.3f  max %.3f ms CPU\n",
              label, r.ended ? (r.won ? "won" : "lost") : "did not end", r.kills, r.loadFrames, r.loadMs,
              r.loadWallMs, r.frames, r.mean, r.median, r.p95, r.p99, r.max);
}

template <typename T>
T medianOf(const std::vector<Run>& runs, T Run::*field) {
  std::vector<T> v;
  for (const Run& r : runs) v.push_back(r.*field);
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

Run medianRun(const std::vector<Run>& runs) {
  Run m = runs.front();
  m.loadFrames = medianOf(runs, &Run::loadFrames);
  m.frames = medianOf(runs, &Run::frames);
  for (double Run::*f : {&Run::loadMs, &Run::loadWallMs, &Run::mean, &Run::median, &Run::p95, &Run::p99, &Run::max})
    m.*f = medianOf(runs, f);
  return m;
}

// False when a run did not reach its result panel.
bool benchMap(int map) {
  std::printf("map %d %s, level 1, autoplay from PLAY to the result panel, %d runs:\n", map, game::kModeTitles[map],
              kRuns);
  std::vector<Run> runs;
  bool allEnded = true;
  for (int i = 0; i < kRuns; ++i) {
    runs.push_back(playLevelOne(map, i));
    printRun(("run " + std::to_string(i + 1)).c_str(), runs.back());
    allEnded = allEnded && runs.back().ended;
  }
  printRun("median", medianRun(runs));
  return allEnded;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> maps;
  if (argc == 1) {
    for (int m = 0; m < game::kModeCount; ++m) maps.push_back(m);
  } else if (argc == 3 && std::string(argv[1]) == "--map" && std::string(argv[2]).size() == 1 && argv[2][0] >= '0' &&
             argv[2][0] < '0' + game::kModeCount) {
    maps.push_back(argv[2][0] - '0');
  } else {
    std::fprintf(stderr, "usage: %s [--map 0-%d]\n", argv[0], game::kModeCount - 1);
    return 2;
  }
  bool ok = true;
  for (int m : maps) ok = benchMap(m) && ok;
  return ok ? 0 : 1;
}
