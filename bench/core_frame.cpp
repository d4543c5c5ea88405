// Cost of the frame loop itself: every-frame hooks on many objects, and resuming waiting sequences.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

using namespace engine;

namespace {

struct Idle : Component {
  int ticks = 0;
  void update() override { ++ticks; }
};

struct Waiter : Component {
  Task loop() {
    for (;;) co_await nextFrame();
  }
};

// Per-hook cost: one frame calls update() on every object (plus the loop's fixed overhead).
void BM_UpdateHooks(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::create("Idle").addComponent<Idle>();
  engine.runFrame(1.0f / 60.0f);  // starts
  for (auto _ : state) engine.runFrame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["ns_per_hook"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateHooks)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Resume cost: every sequence waits one frame, so each frame resumes all of them.
void BM_ResumeSequences(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto& w = GameObject::create("Waiter").addComponent<Waiter>();
    w.startCoroutine(w.loop());
  }
  for (auto _ : state) engine.runFrame(1.0f / 60.0f);
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Handle reads: what every `if (ref)` in game code costs.
void BM_RefRead(benchmark::State& state) {
  Engine engine;
  Ref<GameObject> r(GameObject::create("Target"));
  for (auto _ : state) benchmark::DoNotOptimize(r.get());
}
BENCHMARK(BM_RefRead);

// Scene switch: tearing down a scene of N objects (with their hooks) and building the next one.
void BM_SceneSwitch(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  engine.scenes().add("Crowd", 0, [n](SceneBuild& b) {
    b.step("objects", [n] {
      for (int i = 0; i < n; ++i) GameObject::create("Idle").addComponent<Idle>();
    });
  });
  for (auto _ : state) {
    engine.scenes().load("Crowd");
    engine.runFrame(1.0f / 60.0f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SceneSwitch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
