// The screen's size: "WxH" as the command line and driver scripts write it, and resizing the window
// or the headless screen through the platform.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_test_support.h"

using namespace engine;

namespace {

// Checks how a size is read from text and how a new size reaches the screen. Parsing is strict:
// the whole string must be two plain numbers joined by a lowercase x and within bounds, or no size
// comes back. A headless screen changes at once, while a real window needs frames to pass.
TEST(ScreenSizeTest, ReadsWidthByHeightInPixelsWithinBounds) {
  EXPECT_EQ(parseScreenSize("1680x720"), (ScreenSize{1680, 720}));
  EXPECT_EQ(parseScreenSize("160x8192"), (ScreenSize{160, 8192}));
  // Some entries sit just past a limit, as 159 is refused where 160 is read and 8193 where 8192
  // is. The last one is too large for a 32-bit integer.
  for (const char* bad : {"", "1680", "x720", "1680x", "1680X720", "1680x720x2", "159x720", "1680x8193", "-1680x720",
                          "1680 x720", "1680.0x720", "16x9", "99999999999x720"})
    EXPECT_FALSE(parseScreenSize(bad)) << bad;
}

TEST(ScreenSizeTest, AHeadlessScreenTakesANewSizeAtOnce) {
  Engine engine;
  PlatformConfig config;
  config.virtualWidth = 1560;
  config.virtualHeight = 720;
  Platform& p = engine.addSystem<Platform>(config);
  EXPECT_EQ(Screen::width(), 1560);
  p.resizeScreen({2520, 1080});
  EXPECT_EQ(p.screenWidth(), 2520);
  EXPECT_EQ(Screen::height(), 1080);
}

TEST(ScreenSizeTest, AWindowIsResizedAndItsDrawableFollows) {
  auto window = gltest::openTestWindow(320, 180);
  if (!window) GTEST_SKIP() << "no X server could be reached or started (is Xvfb installed?)";
  Engine engine;
  Platform& p = engine.addSystem<Platform>(PlatformConfig{}, std::move(window));
  p.resizeScreen({420, 180});
  // The window system may apply the resize later, so frames are run until the new width shows up,
  // 30 at most. If it never does, the check below fails instead of hanging.
  for (int frame = 0; frame < 30 && p.screenWidth() != 420; ++frame) engine.runFrame(1.0f / 60.0f);
  EXPECT_EQ(p.screenWidth(), 420);
  EXPECT_EQ(p.screenHeight(), 180);
}

}  // namespace
