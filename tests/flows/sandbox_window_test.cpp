// The Sandbox in a real window (an Xvfb display with Mesa's software GL when none is set): the frame
// is a picture, not one flat colour, with the HUD's button where the UI places it; the screenshot
// flag writes it; and hit tests on the window agree with those of a headless run.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/render/gl_test_support.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "flows/temp_dir.h"
#include "game/core/game_app.h"

using game::AppOptions;
using game::GameApp;

namespace {

class SandboxWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Opening a throwaway window finds a display, or starts Xvfb and points DISPLAY at it.
    if (!gltest::openTestWindow(16, 16)) GTEST_SKIP() << "no X server could be reached or started (is Xvfb installed?)";
  }

  std::unique_ptr<GameApp> run(bool headless, int frames, std::string screenshot = "") {
    AppOptions o;
    o.headless = headless;
    o.scene = "Sandbox";
    o.frames = frames;
    o.userDir = dir.path();
    o.screenshot = std::move(screenshot);
    auto app = std::make_unique<GameApp>(o);
    EXPECT_EQ(app->run(), game::kExitOk) << app->error();
    return app;
  }

  TempDir dir;
};

TEST_F(SandboxWindow, DrawsThePictureWithTheHudWhereTheUiPlacesIt) {
  const std::string shot = dir.path() + "/sandbox.png";
  auto app = run(false, 10, shot);
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);

  auto* render = app->engine().system<engine::RenderSystem>();
  const engine::Image frame = render->captureFrame();
  ASSERT_FALSE(frame.empty());
  std::set<uint32_t> colours;
  for (size_t i = 0; i < frame.rgba.size(); i += 4 * 97)
    colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
  EXPECT_GT(colours.size(), 50u) << "sky, floor, props and HUD, not one flat colour";

  // The orange button: sample inside its rect, left of the centred label.
  auto* ui = app->engine().system<engine::UiSystem>();
  engine::GameObject* button = engine::findObjectByPath(app->engine(), "ClickButton");
  ASSERT_TRUE(button && ui->screenCentre(*button));
  const engine::Vec2 centre = *ui->screenCentre(*button);
  EXPECT_GT(centre.x, frame.width * 0.75f) << "the button sits at the top right";
  EXPECT_GT(centre.y, frame.height * 0.8f);
  const glm::u8vec4 p = gltest::pixelAt(frame, static_cast<int>(centre.x - 0.4f * 320 * frame.height / 1080.0f),
                                        static_cast<int>(centre.y));
  EXPECT_TRUE(p.r > 200 && p.g > 100 && p.g < 180 && p.b < 80)
      << "orange expected, got " << int(p.r) << "," << int(p.g) << "," << int(p.b);
}

TEST_F(SandboxWindow, HeadlessHitTestsAgreeWithTheWindow) {
  auto hits = [](GameApp& app) {
    auto* ui = app.engine().system<engine::UiSystem>();
    const engine::Vec2 screen = ui->screenSize();
    std::vector<std::string> names;
    for (float y = 0.02f; y < 1.0f; y += 0.04f)
      for (float x = 0.01f; x < 1.0f; x += 0.02f) {
        engine::GameObject* o = ui->hitTest({x * screen.x, y * screen.y});
        names.push_back(o ? o->name() : "");
      }
    return names;
  };
  auto windowed = run(false, 3);
  auto headless = run(true, 3);
  EXPECT_NE(windowed->engine().system<engine::UiSystem>()->screenSize(),
            headless->engine().system<engine::UiSystem>()->screenSize())
      << "the comparison is between two screen sizes";
  const auto seenWindowed = hits(*windowed);
  EXPECT_EQ(hits(*headless), seenWindowed);
  const std::set<std::string> found(seenWindowed.begin(), seenWindowed.end());
  for (const char* name : {"ClickButton", "LockedButton", "Handle", "Background"})
    EXPECT_TRUE(found.count(name)) << name << " was never hit";
}

}  // namespace
