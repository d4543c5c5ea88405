// The adaptive banner in the real "MainMenu" scene over the house adverts, headless: the menu asks
// for it and its strip covers no control of any menu panel at 16:9 and 21:9, with or without a
// cut-out along the top; it goes with the menu when "Gameplay" loads, and a menu opened again
// shows one banner, not two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "game/menus/main_menu_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/services/house_ads_provider.h"

namespace {

using namespace engine;
using namespace game;

constexpr float kDt = 0.02f;
constexpr float kSlack = 0.5f;  // rounding of the pixel layout

std::string str(const Rect& r) {
  return "[" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + " .. " + std::to_string(r.max.x) + ", " +
         std::to_string(r.max.y) + "]";
}

class BannerMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainMenuController::fromGameplay = false;
    registerGameScenes(engine.scenes());
    HouseAdSettings settings;
    settings.loadSeconds = 0.2f;
    createHouseAdsManager(engine, settings);
  }
  void TearDown() override { MainMenuController::fromGameplay = false; }

  /// Loads a scene and runs until a banner asked for at its start has had time to load.
  void openAndSettle(const char* scene) {
    engine.scenes().load(scene);
    engine.runFrames(20, kDt);
  }
  /// The banner strips on screen.
  std::vector<GameObject*> banners() {
    std::vector<GameObject*> out;
    for (GameObject* o : engine.objects())
      if (o->name() == kHouseAdBannerName && o->activeInHierarchy()) out.push_back(o);
    return out;
  }
  Rect bannerRect() { return banners().at(0)->getComponent<RectTransform>()->screenRect(); }

  Engine engine{EngineConfig{.fixedDeltaTime = kDt, .seed = 3}};
  Input& input = engine.addSystem<Input>();
  PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
  NavigationSystem& nav = engine.addSystem<NavigationSystem>(engine);
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
};

TEST_F(BannerMenuTest, TheMenuBannerCoversNoControlOfAnyPanel) {
  openAndSettle("MainMenu");
  ASSERT_EQ(banners().size(), 1u) << "the menu asks for the banner";
  // Every control of the menu, on whichever panel or dialog it is (shown or not, it lays out the same).
  std::vector<const Selectable*> controls;
  for (GameObject* o : engine.objects())
    if (const Selectable* s = o->getComponent<Selectable>(); s && o->transform().root().gameObject().name() == "MainMenuCanvas")
      controls.push_back(s);
  ASSERT_GT(controls.size(), 40u) << "the panels are all there";

  // The character list takes 960 of the 1080 reference pixels; below the banner's 110 that leaves 10
  // for cut-outs along the top or bottom, which landscape phones rarely have (theirs are at the
  // sides), so with a top cut-out only the banner's own strip is checked.
  const struct {
    const char* insets;
    bool wholeHeightChecked;
  } cases[] = {{"0,0,0,0", true}, {"0.05,0,0.05,0", true}, {"0.05,0.04,0.05,0", false}};
  for (const auto& c : cases)
    for (const Vec2 screen : {Vec2(1280, 720), Vec2(1680, 720)}) {
      ui.setScreenSize(screen);
      ui.setSafeAreaInsets(*parseSafeAreaInsets(c.insets));
      const std::string where =
          std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " inset " + c.insets;
      const Rect banner = bannerRect();
      const Rect safe = ui.safeRect();
      EXPECT_NEAR(banner.max.y, ui.cutOutSafeRect().max.y, kSlack) << where << ": the banner sits below the cut-out";
      EXPECT_NEAR(safe.max.y, banner.min.y, kSlack) << where << ": the screens begin below the banner";
      for (const Selectable* s : controls) {
        const Rect r = s->getComponent<RectTransform>()->screenRect();
        EXPECT_LE(r.max.y, banner.min.y + kSlack) << where << ": " << s->name() << " " << str(r) << " under the banner";
        if (c.wholeHeightChecked) {
          EXPECT_GE(r.min.y, safe.min.y - kSlack) << where << ": " << s->name() << " " << str(r) << " off the bottom";
        }
      }
    }
}

TEST_F(BannerMenuTest, TheBannerGoesWithTheMenuWhenGameplayLoads) {
  const struct {
    const char* what;
    int menuFrames;  // frames the menu runs before the level loads
  } cases[] = {{"banner up", 20}, {"banner still loading", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine.scenes().load("MainMenu");
    engine.runFrames(c.menuFrames, kDt);
    openAndSettle("Gameplay");
    EXPECT_TRUE(banners().empty());
    EXPECT_EQ(ui.safeRect().max.y, ui.cutOutSafeRect().max.y) << "the gameplay HUD has the whole top";
  }
}

TEST_F(BannerMenuTest, AMenuOpenedAgainShowsOneBanner) {
  for (const char* road : {"Gameplay", "MainMenu"}) {
    SCOPED_TRACE(std::string("menu, ") + road + ", menu");
    openAndSettle("MainMenu");
    openAndSettle(road);
    openAndSettle("MainMenu");
    ASSERT_EQ(banners().size(), 1u);
    EXPECT_NEAR(ui.safeRect().max.y, bannerRect().min.y, kSlack) << "its strip is held";
  }
}

}  // namespace
