// A headless engine with pads ahead of input, as the app orders them (so a pad's feed counts in the
// frame it arrives), stepped a frame at a time: the fixture of the pad tests, the engine's own and
// the game's bindings on top of it. Depends on engine/core and engine/input.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"

namespace pad_test {

class PadFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.05f;
  void frame() { engine.runFrame(kDt); }

  engine::Engine engine;
  engine::Gamepads& pads = engine.addSystem<engine::Gamepads>();
  engine::Input& input = engine.addSystem<engine::Input>();
};

}  // namespace pad_test
