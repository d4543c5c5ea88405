// Cost of input per frame on the gameplay HUD: three fingers moving on the stick, the look pad and
// the fire button, delivered through the UI event system, plus the reads a player rig makes.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/touch/touch_builders.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"

using namespace engine;

namespace {

constexpr const char* kReadAxes[] = {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1"};
constexpr const char* kReadButtons[] = {"Fire1", "Aim", "Reload", "ThrowGrenade", "Melee", "Jump", "Crouch"};

// The fingers go down only after the HUD exists, and one frame runs before the loop, so the
// presses are handled outside the timing and the loop sees only held fingers that move.
void BM_TouchHudFrame(benchmark::State& state) {
  Engine engine;
  Input& input = engine.addSystem<Input>();
  engine.addSystem<UiSystem>(engine);
  Canvas& canvas = createCanvas("HUD");
  createTouchJoystick("Stick", canvas.transform()).getComponent<RectTransform>()->place({0, 0}, {100, 100}, {300, 300});
  createTouchLookPad("LookPad", canvas.transform(), {960, 1080}).getComponent<RectTransform>()->place({1, 0}, {0, 0}, {960, 1080});
  // The button lies inside the look pad's area and is created after the pad, which puts it in
  // front. On a 1920-wide canvas its centre is at x 1920 - 100 - 80 = 1740, where finger 3 goes
  // down.
  createTouchButton("Fire", canvas.transform(), "Fire1").getComponent<RectTransform>()->place({1, 0}, {-100, 100}, {160, 160});
  input.feedPointerDown(1, {250, 250});
  input.feedPointerDown(2, {1200, 600});
  input.feedPointerDown(3, {1740, 180});
  engine.runFrame(1.0f / 60.0f);

  float t = 0.0f;
  float sink = 0.0f;
  for (auto _ : state) {
    t += 1.0f;
    // Runs from -20 to 19 and starts again every 40 frames. Finger 1 thus stays between x 190 and
    // 307, within the stick's 100 to 400.
    const float wobble = static_cast<float>(static_cast<int>(t) % 40) - 20.0f;
    input.feedPointerMove(1, {250 + wobble * 3, 250 - wobble});
    input.feedPointerMove(2, {1200 + wobble * 5, 600 + wobble});
    input.feedPointerMove(3, {1740 + wobble * 0.5f, 180});
    input.feedKey(Key::W, static_cast<int>(t) % 2 == 0);
    engine.runFrame(1.0f / 60.0f);
    for (const char* a : kReadAxes) sink += Input::getAxis(a) + Input::getAxisRaw(a);
    for (const char* b : kReadButtons) sink += Input::getButton(b) + Input::getButtonDown(b);
  }
  // Using the sum here keeps the compiler from dropping the reads as dead code.
  benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TouchHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
