// The train missions headless: how long the "TrainMission" scene takes to come up for each level
// (its build, the level's layout placed and the navigation baked over it, and the first frame), and
// the steady cost of a frame while the train runs the line with the level's raiders out. For the
// steady run the level's junction prompts, blockades and warning are taken away so play never
// freezes, the briefing is confirmed and the crew cannot fall.
#include <benchmark/benchmark.h>

#include "bench/gameplay_engine.h"
#include "engine/core/game_object.h"
#include "game/train/objectives_panel.h"
#include "game/train/train_mission.h"

namespace {

void loadMission(engine::Engine& e, int level) {
  game::keys::Level_No.set(level, e.prefs());
  e.scenes().load(game::kTrainSceneName);
  e.runFrame(kBenchDt);
}

void BM_TrainLoad(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  auto e = makeGameplayEngine();
  size_t objects = 0;
  for (auto _ : state) {
    loadMission(*e, level);
    state.PauseTiming();
    objects = e->objectCount();
    e->scenes().load("Empty");  // tear the mission down outside the timing
    e->runFrames(2, kBenchDt);
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_TrainLoad)->DenseRange(0, 9)->ArgName("level")->Unit(benchmark::kMillisecond);

/// Takes away everything of the placed level that would freeze play or end the run.
void clearTheWay(engine::Engine& e) {
  for (engine::GameObject* o : e.objects()) {
    const std::string& n = o->name();
    if (n.starts_with("TrainIndicator") || n.starts_with("Blockade") || n == "RaidersWarning")
      engine::GameObject::destroy(*o);
    if (auto* crew = o->getComponent<game::TrainCrew>()) crew->hitPoints = 1.0e9f;
  }
  if (game::ObjectivePanelController::instance) game::ObjectivePanelController::instance->OK();
  if (game::TrainMission::instance) game::TrainMission::instance->Depart();
}

void BM_TrainFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  auto e = makeGameplayEngine();
  loadMission(*e, level);
  clearTheWay(*e);
  e->runFrames(150, kBenchDt);  // three seconds in: the train at speed, the raiders shown
  for (auto _ : state) e->runFrame(kBenchDt);
  state.counters["enemies"] = static_cast<double>(engine::GameObject::findGameObjectsWithTag("Enemy").size());
  state.counters["objects"] = static_cast<double>(e->objectCount());
}
// 750 frames: 15 s of the line, through its junctions and past its raiders.
BENCHMARK(BM_TrainFrame)->DenseRange(0, 9)->ArgName("level")->Iterations(750)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
