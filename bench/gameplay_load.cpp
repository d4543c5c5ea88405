// How long the "Gameplay" scene takes to come up, per map: reading the data, building all four
// maps, the HUD and the panels, the selected map's navigation mesh, and the first frame.
// BM_GameplayLoad/<map>/1 loads the mesh stored with the map, /0 reads a copy of the data folder
// without the stored meshes, so the mesh is baked at load as it was before meshes were stored: both
// in one run. BM_GameplayBake and BM_GameplayNavLoad time the bake and the stored mesh's load alone
// on the same map, for the share each takes.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/gameplay_engine.h"
#include "game/core/app_paths.h"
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

}  // namespace

BENCHMARK_MAIN();
