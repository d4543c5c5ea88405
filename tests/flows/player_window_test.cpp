// Level one in a real window (an Xvfb display with Mesa's software GL when none is set), played by
// the autoplay bot through the input layer: the HUD is photographed while the gun fires, at 16:9 and at
// 21:9, and the level is won. The pictures must hold a scene, not one flat colour.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/render/gl_test_support.h"
#include "game/bot/level_bot.h"
#include "flows/app_flow.h"
#include "game/core/game_app.h"

namespace {

using game::AppOptions;
using game::GameApp;

/// How many different colours a sparse sample of the PNG at `path` holds; 0 when it does not load.
size_t coloursIn(const std::string& path, int& width, int& height) {
  int channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 3), stbi_image_free);
  if (!pixels) return 0;
  std::set<uint32_t> colours;
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
  for (size_t i = 0; i + 2 < bytes; i += 3 * 101)
    colours.insert(uint32_t{pixels.get()[i]} << 16 | uint32_t{pixels.get()[i + 1]} << 8 | pixels.get()[i + 2]);
  return colours.size();
}

TEST(PlayerWindow, TheBotWinsLevelOneWithTheHudPhotographedFiringAtWideAndUltraWide) {
  if (!gltest::openTestWindow(16, 16)) GTEST_SKIP() << "no X server could be reached or started (is Xvfb installed?)";
  TempDir dir;
  AppOptions o;
  o.scene = "Gameplay";
  o.userDir = dir.path();
  GameApp app(o);
  app.engine().addSystem<game::LevelBot>(app.engine(), 1).tapsPanels = false;
  app.engine().addSystem<Unhurt>();  // a window's slow frames slow the bot's aim, not the soldiers' fire
  const std::string wide = dir.path() + "/hud-16x9.png", ultraWide = dir.path() + "/hud-21x9.png";
  ASSERT_TRUE(app.setScript(R"(
wait-active TimerObject 3s
window 1920x1080
wait-active Tracer 30s
screenshot )" + wide + R"(
window 2520x1080
wait 0.2s
wait-active Tracer 30s
screenshot )" + ultraWide + R"(
window 1280x720
wait-active unlockguns 80s
expect-text BodyCountsText 03/03
quit
)",
                            "window-flow"))
      << app.error();
  EXPECT_EQ(app.run(), game::kExitOk) << app.error();

  struct Shot {
    std::string path;
    int width, height;
  };
  for (const Shot& shot : {Shot{wide, 1920, 1080}, Shot{ultraWide, 2520, 1080}}) {
    SCOPED_TRACE(shot.path);
    ASSERT_TRUE(std::filesystem::exists(shot.path));
    int width = 0, height = 0;
    EXPECT_GT(coloursIn(shot.path, width, height), 50u) << "a scene and the HUD, not one flat colour";
    EXPECT_EQ(width, shot.width);
    EXPECT_EQ(height, shot.height);
  }
}

}  // namespace
