// The cost of a headless gameplay frame while the player fires, against the same frame idle: the
// pistol carried and silent, the shotgun held down (8 rays a shot, each with its tracer and impact),
// the minigun held down at its full rate once its barrels have spun up. The reserve is topped up
// far beyond what a run fires, so every gun keeps firing through its reloads; the view looks down
// at the ground, so every ray strikes a tagged surface.
#include <benchmark/benchmark.h>

#include "bench/gameplay_engine.h"
#include "engine/core/game_object.h"
#include "game/gameplay/timer_controller.h"
#include "game/player/weaponselector.h"

namespace {

enum Gun : int64_t { kPistol = 0, kShotgun = 2, kMinigun = 6 };
constexpr int kSettleFrames = 150;  // the switch, the ready state and the minigun's spin-up
constexpr int kBottomlessReserve = 1'000'000;
constexpr float kLookDown = -1.0f;
constexpr int kFramesTimed = 3000;  // a minute of play: several magazines and their reloads

void BM_GameplayFiring(benchmark::State& state) {
  const int gun = static_cast<int>(state.range(0));
  const bool firing = state.range(1) != 0;
  auto e = makeGameplayEngine();
  game::keys::GunUnlocked.set(gun, 1, e->prefs());  // the level start carries only an owned gun
  game::keys::SelectedGun.set(gun, e->prefs());
  game::keys::AutoShoot.set(0, e->prefs());
  loadLevel(*e, 0, 0);
  game::TimerController::instance->GameTime = 1.0e6f;
  auto& input = *e->system<engine::Input>();
  input.injectAxis("Mouse Y", kLookDown);  // at the ground, so every ray leaves an impact
  e->runFrames(kSettleFrames, kBenchDt);
  input.injectAxis("Mouse Y", 0.0f);
  auto* inventory = engine::GameObject::findWithTag("Player")->getComponent<game::weaponselector>();
  inventory->PickAmmo(gun, kBottomlessReserve);  // reaches the gun once it is the one in hand
  input.injectButton("Fire1", firing);
  e->runFrames(kSettleFrames, kBenchDt);
  const auto roundsLeft = [&] { return inventory->currentammo + inventory->WeaponsAmmo[static_cast<size_t>(gun)]; };
  const int before = roundsLeft();
  for (auto _ : state) e->runFrame(kBenchDt);
  state.counters["rounds_fired"] = before - roundsLeft();
  state.counters["objects"] = static_cast<double>(e->objectCount());
}
BENCHMARK(BM_GameplayFiring)
    ->ArgNames({"gun", "fire"})
    ->Args({kPistol, 0})
    ->Args({kShotgun, 1})
    ->Args({kMinigun, 1})
    ->Iterations(kFramesTimed)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
