// Cost of the UI headless: laying out and hit-testing a menu-sized tree, building the draw list,
// and a whole frame that routes a dragging finger through the event system.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

constexpr int kPerPanel = 20;  // one panel image and 19 buttons

// `elements` raycast targets: panels in rows, each a strip of buttons; every fourth button has a
// label child (not a raycast target), as menus do.
struct MenuScene {
  Engine engine;
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  Canvas& canvas = createCanvas("Canvas");

  explicit MenuScene(int elements) {
    const int panels = (elements + kPerPanel - 1) / kPerPanel;
    for (int p = 0; p < panels; ++p) {
      UiImage& panel = createImage("Panel", canvas.transform(), {1900.0f, 1000.0f / panels});
      panel.gameObject().getComponent<RectTransform>()->place({0.5f, 0.0f}, {0.0f, p * 1000.0f / panels + 40.0f},
                                                               {1900.0f, 1000.0f / panels - 4.0f});
      for (int b = 1; b < kPerPanel; ++b) {
        Button& button = createButton("Button", panel.transform(), b % 4 == 0 ? "Go" : "", {90.0f, 30.0f});
        button.gameObject().getComponent<RectTransform>()->place({0.0f, 0.5f}, {b * 98.0f, 0.0f}, {90.0f, 30.0f});
      }
    }
    engine.runFrame(1.0f / 60.0f);
  }
};

// Worst case: a point over nothing visits and lays out every element.
void BM_HitTestMiss(benchmark::State& state) {
  MenuScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui.hitTest({5.0f, 1075.0f}));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTestMiss)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A button in the first panel: the search runs front to back, so this passes every later panel.
void BM_HitTestButton(benchmark::State& state) {
  MenuScene scene(static_cast<int>(state.range(0)));
  const Vec2 point = *scene.ui.screenCentre(*scene.ui.find("Button"));
  if (!scene.ui.hitTest(point)) state.SkipWithError("the probe point hits nothing");
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui.hitTest(point));
}
BENCHMARK(BM_HitTestButton)->Arg(500)->Unit(benchmark::kMicrosecond);

// Layout of every element plus the triangles of every image and label.
void BM_BuildDrawList(benchmark::State& state) {
  MenuScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui.drawList().vertexCount());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawList)->Arg(500)->Unit(benchmark::kMicrosecond);

// One engine frame with a finger held and moving over the menu (hit test, hover, drag dispatch).
void BM_FrameWithDraggingFinger(benchmark::State& state) {
  MenuScene scene(static_cast<int>(state.range(0)));
  scene.input.feedPointerDown(1, {400.0f, 300.0f});
  float x = 400.0f;
  for (auto _ : state) {
    x = x > 1500.0f ? 400.0f : x + 7.0f;
    scene.input.feedPointerMove(1, {x, 300.0f});
    scene.engine.runFrame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_FrameWithDraggingFinger)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
