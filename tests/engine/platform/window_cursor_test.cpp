// The cursor Input asks for, given to a real (virtual) window by the platform each frame.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_test_support.h"

using namespace engine;

namespace {

// Sets a lock mode and a visibility on Input, runs a frame and asks SDL what the window really
// got. The cases share one window, so each must also undo what the previous one set, as confined
// has to leave relative mode. It needs a display and is skipped without one.
TEST(WindowCursorTest, LockModeAndVisibilityReachTheWindow) {
  auto window = gltest::openTestWindow(64, 64);
  if (!window) GTEST_SKIP() << "no X server could be reached or started (is Xvfb installed?)";
  Engine engine;
  // Taken before the window is moved into the platform, because the local pointer is empty
  // afterwards.
  SDL_Window* sdl = window->sdlWindow();
  engine.addSystem<Platform>(PlatformConfig{}, std::move(window));
  engine.addSystem<Input>();
  struct Case {
    const char* what;
    CursorLockMode mode;
    bool visible;
    bool relative, grabbed, shown;
  };
  // Locked hides the cursor even though visible is true, and it uses relative mode without the
  // grab. Confined is the only mode that grabs the mouse.
  const Case cases[] = {{"locked looks, cursor hidden", CursorLockMode::Locked, true, true, false, false},
                        {"confined stays in the window", CursorLockMode::Confined, true, false, true, true},
                        {"free and hidden", CursorLockMode::None, false, false, false, false},
                        {"free and shown", CursorLockMode::None, true, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Input::setCursorLockMode(c.mode);
    Input::setCursorVisible(c.visible);
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(SDL_GetRelativeMouseMode() == SDL_TRUE, c.relative);
    EXPECT_EQ((SDL_GetWindowFlags(sdl) & SDL_WINDOW_MOUSE_GRABBED) != 0, c.grabbed);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE, c.shown);
  }
}

}  // namespace
