// What the blob shadows cost: the Gameplay scene of each map in a 1280x720 window on Mesa's
// software GL at the MEDIUM preset, with a full wave of enemies out, timed with the blobs on and off
// in one run (off also stops their rays); and, headless, one placement (the ray down and the disc
// laid) of each enemy's blob in the same level. Needs an X display: bench/blob_shadows.sh runs it
// under Xvfb with LIBGL_ALWAYS_SOFTWARE=1.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <vector>

#include "bench/gameplay_engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/platform.h"
#include "engine/render/render_system.h"
#include "game/gameplay/timer_controller.h"
#include "game/quality/graphics_settings.h"
#include "game/quality/ground_shadow.h"

namespace {

constexpr int kTenEnemyLevel = 12;

void BM_BlobShadows(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const bool blobs = state.range(1) != 0;
  auto window = engine::Window::open({.title = "blob shadows", .width = 1280, .height = 720, .vsync = false});
  if (!window) {
    state.SkipWithError("no window (run bench/blob_shadows.sh, which starts Xvfb)");
    return;
  }
  engine::setLogLevel(engine::LogLevel::Warning);
  game::useAssetFolder(game::AppPaths{}.assetDir);
  // The systems of a headless run (bench/gameplay_engine.h) with the window's platform first, as in
  // the game, and the renderer and the quality presets after them.
  auto e = std::make_unique<engine::Engine>(engine::EngineConfig{.fixedDeltaTime = kBenchDt});
  engine::Platform& platform = e->addSystem<engine::Platform>(engine::PlatformConfig{}, std::move(window));
  e->addSystem<engine::Input>();
  e->addSystem<engine::PhysicsWorld>();
  e->addSystem<engine::AnimationSystem>(*e);
  e->addSystem<engine::NavigationSystem>(*e);
  e->addSystem<engine::TweenSystem>(*e);
  e->addSystem<engine::AudioSystem>(*e, engine::AudioOutput::Silent);
  e->addSystem<engine::UiSystem>(*e);
  engine::RenderSystem& render = e->addSystem<engine::RenderSystem>(platform);
  render.setPresent(false);
  render.setKeepFrames(false);
  e->addSystem<game::GraphicsQuality>(*e).apply();  // MEDIUM, the default
  render.setBlobShadows(blobs);
  game::registerGameScenes(e->scenes());
  loadLevel(*e, mode, kTenEnemyLevel);
  game::TimerController::instance->GameTime = 1.0e6f;
  e->runFrames(110, kBenchDt);  // the first wave comes 2 s in
  for (auto _ : state) {
    e->runFrame(kBenchDt);
    glFinish();  // count the drawing, not just handing it to the driver
  }
  state.counters["blobs_drawn"] = render.stats().blobs;
  state.counters["enemies"] = static_cast<double>(engine::GameObject::findGameObjectsWithTag("Enemy").size());
  state.counters["draw_calls"] = render.stats().drawCalls;
}
// Each map's two runs back to back, so a change in the machine's load falls on both alike.
void eachMapOffThenOn(benchmark::internal::Benchmark* b) {
  for (int map = 0; map < 4; ++map)
    for (int blobs : {0, 1}) b->Args({map, blobs});
}
BENCHMARK(BM_BlobShadows)
    ->ArgNames({"map", "blobs"})
    ->Apply(eachMapOffThenOn)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_GroundShadowPlace(benchmark::State& state) {
  auto e = makeGameplayEngine();
  loadLevel(*e, static_cast<int>(state.range(0)), kTenEnemyLevel);
  game::TimerController::instance->GameTime = 1.0e6f;
  e->runFrames(110, kBenchDt);
  std::vector<game::GroundShadow*> shadows;
  for (engine::GameObject* enemy : engine::GameObject::findGameObjectsWithTag("Enemy"))
    if (auto* shadow = enemy->getComponent<game::GroundShadow>()) shadows.push_back(shadow);
  for (auto _ : state)
    for (game::GroundShadow* shadow : shadows) shadow->place();
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(shadows.size()));
  state.counters["blobs"] = static_cast<double>(shadows.size());
}
BENCHMARK(BM_GroundShadowPlace)->ArgName("map")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
