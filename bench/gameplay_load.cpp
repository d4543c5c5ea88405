// How long the "Gameplay" scene takes to come up, per map: reading the data, building all four
// maps, the HUD and the panels, the selected map's navigation mesh, and the first frame.
// BM_GameplayLoad/<map>/1 loads the mesh stored with the map, /0 reads a copy of the data folder
// without the stored meshes, so the mesh is baked at load as it was before meshes were stored: both
// in one run. BM_GameplayBake and BM_GameplayNavLoad time the bake and the stored mesh's load alone
// on the same map, for the share each takes. BM_GameplayNavStep/<map>/0 is the level's navigation
// step (the map file's hash, then the stored mesh's load) with the map file read and hashed at every
// load, as it was before the hashes were kept; /1 as the game runs it now: both in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iterator>

#include "bench/gameplay_engine.h"
#include "engine/core/file_read.h"
#include "game/core/app_paths.h"
#include "game/core/game_app.h"
#include "game/scenes/map_builder.h"
#include "game/scenes/map_layout.h"
#include "game/scenes/map_nav.h"

namespace {

/// A copy of the data folder without the stored navigation meshes, made once per run.
const std::string& dataWithoutMeshes() {
  static const std::string dir = [] {
    namespace fs = std::filesystem;
    const fs::path copy = fs::temp_directory_path() / "breachline-bench-data-unbaked";
    fs::remove_all(copy);
    fs::copy(game::AppPaths{}.dataDir, copy, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(copy / "maps"))
      if (entry.path().extension() == ".nav") fs::remove(entry.path());
    return copy.string();
  }();
  return dir;
}

/// Points the game at the shipped data, or at the copy without stored meshes, for one benchmark.
class DataFolder {
 public:
  explicit DataFolder(bool storedMeshes) {
    game::AppPaths paths = saved_;
    if (!storedMeshes) paths.dataDir = dataWithoutMeshes();
    game::setAppPaths(paths);
  }
  ~DataFolder() { game::setAppPaths(saved_); }

 private:
  game::AppPaths saved_ = game::appPaths();
};

void BM_GameplayLoad(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  auto e = makeGameplayEngine();
  const DataFolder data(state.range(1) != 0);
  for (auto _ : state) {
    loadLevel(*e, mode, 0);
    state.PauseTiming();
    e->scenes().load("Empty");  // tear the level down outside the timing
    e->runFrames(2, kBenchDt);
    state.ResumeTiming();
  }
  state.SetLabel(game::loadMapLayout(game::mapLayoutPath(mode), "").title + (state.range(1) ? " stored" : " baked"));
}
BENCHMARK(BM_GameplayLoad)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->ArgNames({"map", "stored"})->Unit(benchmark::kMillisecond);

// The steps buildGameplayScene queues, in its order; a background load runs one a frame.
constexpr const char* kSteps[] = {"data", "map0", "map1", "map2", "map3", "navigation", "hud", "panels", "player"};

/// Each step of a background load of the level (stored mesh) timed on its own, then the switch
/// with the first frame: where the load's time goes, as counters in ms.
void BM_GameplayLoadSteps(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const int mode = static_cast<int>(state.range(0));
  auto e = makeGameplayEngine();
  game::keys::ModeSelected.set(mode, e->prefs());
  game::keys::LevelNo.set(0, e->prefs());
  std::vector<double> totals(std::size(kSteps) + 1, 0.0);
  for (auto _ : state) {
    auto load = e->scenes().loadAsync("Gameplay");
    load->allowSceneActivation = false;  // the first frame queues the steps and runs the first
    for (double& total : totals) {
      if (&total == &totals.back()) load->allowSceneActivation = true;
      const auto start = Clock::now();
      e->runFrame(kBenchDt);
      total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    state.PauseTiming();
    e->scenes().load("Empty");
    e->runFrames(2, kBenchDt);
    state.ResumeTiming();
  }
  for (size_t i = 0; i < totals.size(); ++i)
    state.counters[i < std::size(kSteps) ? kSteps[i] : "switch+frame"] = totals[i] / static_cast<double>(state.iterations());
  state.SetLabel(game::loadMapLayout(game::mapLayoutPath(mode), "").title);
}
BENCHMARK(BM_GameplayLoadSteps)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

/// The whole app headless as `breachline --headless --scene Gameplay --frames 1` runs it, in
/// process: made and run to the end of its first frame, then torn down, timed apart (counters, ms).
/// bench/first_frame.sh times the same run from exec to exit; less this teardown, that is exec to
/// the first frame. Map 0, the stored mesh.
void BM_GameplayAppFirstFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const auto userDir = std::filesystem::temp_directory_path() / "breachline-bench-first-frame";
  std::filesystem::create_directories(userDir);
  double toFirstFrame = 0.0, teardown = 0.0;
  for (auto _ : state) {
    game::AppOptions o;
    o.headless = true;
    o.scene = "Gameplay";
    o.frames = 1;
    o.userDir = userDir.string();
    const auto start = Clock::now();
    auto app = std::make_unique<game::GameApp>(o);
    if (app->run() != game::kExitOk) {
      state.SkipWithError(app->error().c_str());
      return;
    }
    const auto ran = Clock::now();
    app.reset();
    const auto gone = Clock::now();
    toFirstFrame += std::chrono::duration<double, std::milli>(ran - start).count();
    teardown += std::chrono::duration<double, std::milli>(gone - ran).count();
  }
  state.counters["to_first_frame"] = toFirstFrame / static_cast<double>(state.iterations());
  state.counters["teardown"] = teardown / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GameplayAppFirstFrame)->Unit(benchmark::kMillisecond);

void BM_GameplayBake(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  auto e = makeGameplayEngine();
  const game::MapLayout layout = game::loadMapLayout(game::mapLayoutPath(mode), "");
  const game::BuiltMap map = game::buildMap(layout, mode, game::defaultGunRoster());
  const std::vector<engine::Vec3> triangles = game::solidTriangles(*map.root);
  auto* nav = e->system<engine::NavigationSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(nav->bake(triangles));
  state.counters["triangles"] = static_cast<double>(triangles.size() / 3);
  state.counters["polygons"] = nav->mesh().polygonCount();
  state.SetLabel(layout.title);
}
BENCHMARK(BM_GameplayBake)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_GameplayNavLoad(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  auto e = makeGameplayEngine();
  auto* nav = e->system<engine::NavigationSystem>();
  const uint64_t hash = game::mapNavHash(mode, nav->bakeSettings()).value_or(0);
  for (auto _ : state)
    if (nav->load(game::mapNavPath(mode), hash) != engine::NavLoadStatus::Loaded) state.SkipWithError("not loaded");
  state.counters["polygons"] = nav->mesh().polygonCount();
  state.SetLabel(game::loadMapLayout(game::mapLayoutPath(mode), "").title);
}
BENCHMARK(BM_GameplayNavLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

/// The map file's hash read and computed afresh, as every level load did before the hashes were kept.
uint64_t freshMapNavHash(int mode, const engine::NavBakeSettings& settings) {
  return engine::navSourceHash(engine::readBinaryFile(game::mapLayoutPath(mode), engine::kTextFileCap).bytes, settings);
}

void BM_GameplayNavStep(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const bool kept = state.range(1) != 0;
  auto e = makeGameplayEngine();
  auto* nav = e->system<engine::NavigationSystem>();
  const int readsBefore = game::mapNavHashFileReads();
  for (auto _ : state) {
    const uint64_t hash = kept ? game::mapNavHash(mode, nav->bakeSettings()).value_or(0)
                               : freshMapNavHash(mode, nav->bakeSettings());
    if (nav->load(game::mapNavPath(mode), hash) != engine::NavLoadStatus::Loaded) state.SkipWithError("not loaded");
  }
  if (kept) state.counters["map_reads"] = game::mapNavHashFileReads() - readsBefore;  // the first load's, if any
  state.SetLabel(game::loadMapLayout(game::mapLayoutPath(mode), "").title + (kept ? " kept" : " read"));
}
BENCHMARK(BM_GameplayNavStep)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->ArgNames({"map", "kept"})->Unit(benchmark::kMicrosecond);

/// The map file's hash alone, read afresh (/0) or kept (/1).
void BM_MapNavHash(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const bool kept = state.range(1) != 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(kept ? game::mapNavHash(mode).value_or(0) : freshMapNavHash(mode, game::kMapNavBakeSettings));
  state.SetLabel(game::loadMapLayout(game::mapLayoutPath(mode), "").title + (kept ? " kept" : " read"));
}
BENCHMARK(BM_MapNavHash)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->ArgNames({"map", "kept"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
