// Shared set-up for the UI tests: an engine with Input and the UI system on a 1920x1080 screen,
// one canvas, and helpers that drive pointers through Input as a finger would.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
 protected:
  Engine engine;
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  Canvas& canvas = createCanvas("Canvas");

  void frame(int n = 1) { engine.runFrames(n, 1.0f / 60.0f); }
  /// Down at `p` in one frame, up in the next.
  void tapAt(Vec2 p) {
    input.injectTap(p);
    frame(2);
  }
  void tap(const GameObject& o) {
    ASSERT_TRUE(ui.tap(o));
    frame(2);
  }
  /// Presses a finger at `from`, moves it to `to` over a frame, and lifts it there.
  void drag(int id, Vec2 from, Vec2 to) {
    input.feedPointerDown(id, from);
    frame();
    input.feedPointerMove(id, to);
    frame();
    input.feedPointerUp(id, to);
    frame();
  }
  Transform& root() { return canvas.transform(); }
  /// A button of `size` pinned at the canvas centre plus `offset`, counting its clicks.
  Button& countingButton(const char* name, int& clicks, Vec2 offset = Vec2(0.0f), Transform* parent = nullptr,
                         Vec2 size = {200.0f, 100.0f}) {
    Button& b = createButton(name, parent ? *parent : root(), "", size);
    b.gameObject().getComponent<RectTransform>()->setAnchoredPosition(offset);
    b.onClick().addListener([&clicks] { ++clicks; });
    return b;
  }
};

}  // namespace engine::test
