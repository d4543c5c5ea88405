// How the two panels sit on a landscape phone screen, at 16:9 and 21:9: the middle third kept free
// for the soldier on the stand, every control on screen, at least 120 reference pixels tall and
// clear of the others; and, in a real window, the soldier drawn there. With BREACHLINE_SHOTS_DIR set
// the window test keeps its screenshots of both panels there (else in a folder it removes).
#include <algorithm>
#include <filesystem>
#include <fmt/format.h>

#include "character_mode_fixture.h"
#include "engine/render/gl_test_support.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "flows/temp_dir.h"
#include "game/core/game_app.h"

namespace select_test {
namespace {

struct Screen {
  int width, height;
};
constexpr Screen kScreens[] = {{1280, 720}, {1680, 720}};
constexpr float kLeastButtonHeight = 120.0f;  // reference pixels of the 1080-tall canvas

bool overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class PanelLayout : public CharacterModeFixture {
 protected:
  /// Every control showing in `panel`: on screen, tall enough for a thumb, overlapping no other.
  void expectControlsFit(const GameObject& panel, Screen screen) {
    const float perReference = static_cast<float>(screen.height) / 1080.0f;
    std::vector<std::pair<std::string, Rect>> placed;
    for (Button* b : panel.getComponentsInChildren<Button>()) {
      const Rect r = b->gameObject().getComponent<RectTransform>()->screenRect();
      const std::string name = b->gameObject().name();
      EXPECT_GE(r.min.x, 0.0f) << name;
      EXPECT_GE(r.min.y, 0.0f) << name;
      EXPECT_LE(r.max.x, static_cast<float>(screen.width)) << name;
      EXPECT_LE(r.max.y, static_cast<float>(screen.height)) << name;
      EXPECT_GE(r.height(), kLeastButtonHeight * perReference - 0.5f) << name;
      for (const auto& [other, rect] : placed) EXPECT_FALSE(overlap(r, rect)) << name << " covers " << other;
      placed.emplace_back(name, r);
    }
    EXPECT_GE(placed.size(), 3u);
  }
};

TEST_F(PanelLayout, BothPanelsFitLandscapeScreensAndTheMiddleThirdIsLeftToTheSoldier) {
  for (const Screen screen : kScreens) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.width, screen.height));
    ui.setScreenSize({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    open();
    enterCharacters();
    frames(1);
    for (float y = 0.2f; y <= 0.85f; y += 0.05f)
      for (float x = 1.0f / 3.0f; x <= 2.0f / 3.0f; x += 1.0f / 30.0f) {
        const GameObject* hit = ui.hitTest({x * screen.width, y * screen.height});
        EXPECT_TRUE(hit && hit->name() == "Character") << "at " << x << ", " << y << ": " << (hit ? hit->name() : "");
      }
    expectControlsFit(*character, screen);
    tap("Character/NextBtn");
    expectControlsFit(*modes, screen);
  }
}

// The soldier on show differs from the sky behind it in the middle third of the frame.
int soldierPixels(const Image& frame) {
  int differing = 0;
  for (int y = frame.height / 5; y < frame.height * 4 / 5; y += 2) {
    const glm::ivec4 sky = gltest::pixelAt(frame, frame.width / 3 + 4, y);
    for (int x = frame.width / 3 + 8; x < frame.width * 2 / 3 - 8; x += 2) {
      const glm::ivec4 p = gltest::pixelAt(frame, x, y);
      if (std::abs(p.r - sky.r) + std::abs(p.g - sky.g) + std::abs(p.b - sky.b) > 40) ++differing;
    }
  }
  return differing;
}

TEST(PanelWindow, TheSoldierShowsInTheMiddleOfTheFrameAtWideAndUltraWide) {
  if (!gltest::openTestWindow(16, 16)) GTEST_SKIP() << "no X server could be reached or started (is Xvfb installed?)";
  TempDir scratch;
  const char* kept = std::getenv("BREACHLINE_SHOTS_DIR");
  const std::string shots = kept && *kept ? kept : scratch.path();
  std::filesystem::create_directories(shots);
  for (const Screen screen : kScreens) {
    const std::string size = fmt::format("{}x{}", screen.width, screen.height);
    SCOPED_TRACE(size);
    TempDir user;
    AppOptions o;
    o.scene = "SelectShots";
    o.userDir = user.path();
    o.window = ScreenSize{screen.width, screen.height};
    GameApp app(o);
    app.engine().scenes().add("SelectShots", 7, [](SceneBuild& build) {
      build.step("menu", [] {
        Environment look;
        look.sky = {{0.1f, 0.16f, 0.28f}, {0.85f, 0.55f, 0.32f}, {0.12f, 0.1f, 0.1f}, 1.6f};
        GameObject::create("Sky").addComponent<RenderSettings>(look);
        buildSelectMenu().menu->MainMenuBtnAction("start");
      });
    });
    keys::TotalCash.set(1200, app.engine().prefs());
    const std::string script = fmt::format(
        "wait 0.5s\nscreenshot {0}/character-{1}.png\ntap CharacterBtn3\nwait 0.3s\nscreenshot {0}/character-locked-{1}.png\n"
        "tap BuyBtn\nscreenshot {0}/character-not-enough-{1}.png\ntap OKBtn\ntap CharacterBtn1\ntap BuyBtn\n"
        "screenshot {0}/character-confirm-{1}.png\ntap NoBtn\ntap NextBtn\nwait 2s\nscreenshot {0}/mode-{1}.png\n"
        "tap Modepenal/BackBtn\nwait 0.3s\nquit\n",
        shots, size);
    ASSERT_TRUE(app.setScript(script, "select-shots")) << app.error();
    ASSERT_EQ(app.run(), kExitOk) << app.error();
    EXPECT_TRUE(std::filesystem::exists(shots + "/mode-" + size + ".png"));
    auto* render = app.engine().system<RenderSystem>();
    ASSERT_NE(render, nullptr);
    const Image frame = render->captureFrame();
    ASSERT_FALSE(frame.empty());
    EXPECT_GT(soldierPixels(frame), 300) << "the soldier on the stand is drawn in the middle third";
  }
}

}  // namespace
}  // namespace select_test
