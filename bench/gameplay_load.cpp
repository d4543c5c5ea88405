// How long the "Gameplay" scene takes to come up, per map: reading the data, building all four
// maps, the HUD and the panels, baking the selected map's navigation mesh, and the first frame.
// BM_GameplayBake times the bake alone on the same map, for the share it takes.
#include <benchmark/benchmark.h>

#include "bench/gameplay_engine.h"
#include "game/scenes/map_builder.h"
#include "game/scenes/map_layout.h"

namespace {

void BM_GameplayLoad(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  auto e = makeGameplayEngine();
  for (auto _ : state) {
    loadLevel(*e, mode, 0);
    state.PauseTiming();
    e->scenes().load("Empty");  // tear the level down outside the timing
    e->runFrames(2, kBenchDt);
    state.ResumeTiming();
  }
  state.SetLabel(game::loadMapLayout(game::mapLayoutPath(mode), "").title);
}
BENCHMARK(BM_GameplayLoad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCHMARK_MAIN();
