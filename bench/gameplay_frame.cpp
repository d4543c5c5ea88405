// The steady cost of one headless gameplay frame with a full wave of stand-in enemies out: the
// level controller, clock, HUD and panels, touch controls, physics step and audio, per map. The
// clock is wound far forward first so neither the revive offer nor a failure interrupts the run.
#include <benchmark/benchmark.h>

#include "bench/gameplay_engine.h"
#include "engine/core/game_object.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/timer_controller.h"

namespace {

constexpr int kTenEnemyLevel = 12;  // more than seven enemies: waves of four

void BM_GameplayFrame(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  auto e = makeGameplayEngine();
  loadLevel(*e, mode, kTenEnemyLevel);
  game::TimerController::instance->GameTime = 1.0e6f;
  e->runFrames(110, kBenchDt);  // the first wave comes 2 s in
  const size_t enemies = engine::GameObject::findGameObjectsWithTag("Enemy").size();
  for (auto _ : state) e->runFrame(kBenchDt);
  state.counters["enemies"] = static_cast<double>(enemies);
  state.counters["objects"] = static_cast<double>(e->objectCount());
}
BENCHMARK(BM_GameplayFrame)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
