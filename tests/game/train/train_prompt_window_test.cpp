// The junction prompt drawn in a real window at 16:9 and 21:9: both arrow buttons show at their
// sides of the frame. With BREACHLINE_SHOTS_DIR set the screenshots are kept there (else in a
// folder the test removes).
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/render/gl_test_support.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "flows/temp_dir.h"
#include "game/core/game_app.h"
#include "game/scenes/scene_ui.h"
#include "game/train/junction_prompt.h"

namespace train_test {
namespace {

using namespace engine;
using namespace game;

/// Pixels of the arrow buttons' blue in columns [from, to) of the frame's middle band.
int bluePixels(const Image& frame, int from, int to) {
  // Stepping by two both ways samples about a quarter of the pixels, so a count of 500 stands for
  // roughly 2000 pixels of blue.
  int count = 0;
  for (int y = frame.height / 4; y < frame.height * 3 / 4; y += 2)
    for (int x = from; x < to; x += 2) {
      const glm::u8vec4 p = gltest::pixelAt(frame, x, y);
      // The three channel differences are summed, so (50, 120, 210) gives 9 + 13 + 11 = 33 and
      // counts. The 8-bit channels promote to int before the subtraction, so a darker pixel gives
      // a negative difference, not a wrapped one.
      if (std::abs(p.r - 41) + std::abs(p.g - 107) + std::abs(p.b - 199) < 40) ++count;
    }
  return count;
}

TEST(JunctionPromptWindow, BothArrowsShowAtTheirSidesAtWideAndUltraWide) {
  // A tiny window is tried first, so a machine without a display skips the test instead of failing
  // it.
  if (!gltest::openTestWindow(16, 16)) GTEST_SKIP() << "no X server could be reached or started (is Xvfb installed?)";
  TempDir scratch;
  const char* kept = std::getenv("BREACHLINE_SHOTS_DIR");
  // A variable that is set but empty counts as unset.
  const std::string shots = kept && *kept ? kept : scratch.path();
  std::filesystem::create_directories(shots);
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1680, 720}}) {
    const std::string size = fmt::format("{}x{}", width, height);
    SCOPED_TRACE(size);
    // Each size gets its own user folder, so nothing saved by the first run reaches the second.
    TempDir user;
    AppOptions o;
    o.scene = "JunctionShots";
    o.userDir = user.path();
    o.window = ScreenSize{width, height};
    GameApp app(o);
    // The scene is registered before run(), because the options name it as the one to start in.
    app.engine().scenes().add("JunctionShots", 7, [](SceneBuild& build) {
      build.step("prompt", [] {
        Environment look;
        look.sky = {{0.1f, 0.16f, 0.28f}, {0.85f, 0.55f, 0.32f}, {0.12f, 0.1f, 0.1f}, 1.6f};
        GameObject::create("Sky").addComponent<RenderSettings>(look);
        GameObject::create("Camera").addComponent<Camera>();
        const JunctionPrompt prompt = buildJunctionPrompt(ui::safeCanvas("Canvas").transform());
        // No indicator exists in this scene to raise the prompt, so it is switched on by hand.
        prompt.prompt->setActive(true);
        prompt.leftSelected->gameObject().setActive(true);
      });
    });
    // The wait lets frames pass before the picture is taken, and quit is what makes run() return.
    ASSERT_TRUE(app.setScript(fmt::format("wait 0.3s\nscreenshot {}/junction-{}.png\nquit\n", shots, size), "junction"))
        << app.error();
    ASSERT_EQ(app.run(), kExitOk) << app.error();
    EXPECT_TRUE(std::filesystem::exists(shots + "/junction-" + size + ".png"));
    auto* render = app.engine().system<RenderSystem>();
    ASSERT_NE(render, nullptr);
    // The app is still in scope after run(), so its render system can be asked for the frame.
    const Image frame = render->captureFrame();
    ASSERT_FALSE(frame.empty());
    // For a frame 1280 wide the bands are columns 0 to 425, 853 to 1279 and, for the clear middle,
    // 512 to 767.
    EXPECT_GT(bluePixels(frame, 0, frame.width / 3), 500) << "left arrow";
    EXPECT_GT(bluePixels(frame, frame.width * 2 / 3, frame.width), 500) << "right arrow";
    EXPECT_EQ(bluePixels(frame, frame.width * 2 / 5, frame.width * 3 / 5), 0) << "the middle stays clear";
  }
}

}  // namespace
}  // namespace train_test
