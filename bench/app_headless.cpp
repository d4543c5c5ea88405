// The whole application stack headless: one frame of the Sandbox with every system the game runs
// (platform, input, physics, animation, navigation, tweens, silent audio, UI),
// with and without the random (monkey) bot; and the cost of parsing a long driver script.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/driver/script.h"
#include "game/core/game_app.h"

namespace {

std::string benchUserDir() {
  const auto dir = std::filesystem::temp_directory_path() / "breachline-bench-app";
  std::filesystem::create_directories(dir);
  return dir.string();
}

void runSandbox(benchmark::State& state, bool monkey) {
  game::AppOptions o;
  o.headless = true;
  o.scene = "Sandbox";
  o.frames = 1;  // loads the scene; the benchmark runs the frames after it
  o.userDir = benchUserDir();
  o.monkey = monkey;
  game::GameApp app(o);
  if (app.run() != game::kExitOk) {
    state.SkipWithError(app.error().c_str());
    return;
  }
  for (auto _ : state) app.engine().runFrame(o.fixedDt);
}

void BM_SandboxFrame(benchmark::State& state) { runSandbox(state, false); }
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond);

void BM_SandboxFrameMonkey(benchmark::State& state) { runSandbox(state, true); }
BENCHMARK(BM_SandboxFrameMonkey)->Unit(benchmark::kMicrosecond);

void BM_ParseDriverScript(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 1000; ++i)
    text += "# step " + std::to_string(i) + "\ntap PausePanel/ResumeBtn\nwait 0.5s\nexpect-text Label \"LEVEL " +
            std::to_string(i) + "\"\nexpect-pref TotalCash 700\n";
  for (auto _ : state) benchmark::DoNotOptimize(engine::parseScript(text, "bench"));
  state.SetItemsProcessed(state.iterations() * 4000);
}
BENCHMARK(BM_ParseDriverScript)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
