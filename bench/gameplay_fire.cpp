// The cost of a headless gameplay frame while the player fires, against the same frame idle: the
// pistol carried and silent, the shotgun held down (8 rays a shot, each with its tracer and impact),
// the minigun held down at its full rate once its barrels have spun up. The reserve is topped up
// far beyond what a run fires, so every gun keeps firing through its reloads.
#include <benchmark/benchmark.h>

#include "bench/gameplay_engine.h"
#include "engine/core/game_object.h"
#include "game/gameplay/timer_controller.h"
#include "game/player/raycastfire.h"
#include "game/player/weaponselector.h"

namespace {

enum Gun : int64_t { kPistol = 0, kShotgun = 2, kMinigun = 6 };
constexpr int kSettleFrames = 150;  // the switch, the ready state and the minigun's spin-up
constexpr int kBottomlessReserve = 1'000'000;

void BM_GameplayFiring(benchmark::State& state) {
  const int gun = static_cast<int>(state.range(0));
  const bool firing = state.range(1) != 0;
  auto e = makeGameplayEngine();
  game::keys::SelectedGun.set(gun, e->prefs());
  game::keys::AutoShoot.set(0, e->prefs());
  loadLevel(*e, 0, 0);
  game::TimerController::instance->GameTime = 1.0e6f;
  auto* inventory = engine::GameObject::findWithTag("Player")->getComponent<game::weaponselector>();
  inventory->PickAmmo(gun, kBottomlessReserve);
  auto& input = *e->system<engine::Input>();
  input.injectButton("Fire1", firing);
  e->runFrames(kSettleFrames, kBenchDt);
  const size_t impactsBefore = game::raycastfire::impacts.standing();
  for (auto _ : state) e->runFrame(kBenchDt);
  state.counters["impacts_standing"] = static_cast<double>(game::raycastfire::impacts.standing());
  state.counters["impacts_at_start"] = static_cast<double>(impactsBefore);
  state.counters["objects"] = static_cast<double>(e->objectCount());
}
BENCHMARK(BM_GameplayFiring)
    ->ArgNames({"gun", "fire"})
    ->Args({kPistol, 0})
    ->Args({kShotgun, 1})
    ->Args({kMinigun, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
