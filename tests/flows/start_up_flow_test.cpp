// The road from a plain start to the main menu, and the level's Next through the loading screen,
// played headless through the driver on the game's scene clock (no wall time): a fresh install waits
// on the privacy panel and reaches "MainMenu" 7 s of game time after ACCEPT; a later start skips the
// panel; Next shows the loading screen, whose bar follows the real build of the next level.
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/slider.h"
#include "flows/app_flow.h"
#include "game/core/boot_steps.h"
#include "game/core/loading_level_controller.h"
#include "game/core/saved_keys.h"
#include "game/core/splash.h"
#include "game/gameplay/game_manager.h"

namespace {

using engine::GameObject;

/// Notes the game time at which each scene switched in, and whether the privacy panel ever showed.
class StartRecorder : public engine::EngineSystem {
 public:
  void sceneActivated() override {
    engine::Engine& e = engine::Engine::current();
    switchedIn.emplace(e.scenes().active().name, e.clock().sceneLoadTime);
  }
  void lateFrame(float) override {
    engine::Engine& e = engine::Engine::current();
    if (!acceptedAt && game::keys::PrivacyChecked.has()) acceptedAt = e.clock().time;
    GameObject* panel = GameObject::find("PrivacypolicyPanel");
    panelShown = panelShown || (panel && panel->activeInHierarchy());
  }
  std::map<std::string, double> switchedIn;
  std::optional<double> acceptedAt;
  bool panelShown = false;
};

class StartUpFlow : public AppFlow {
 protected:
  StartRecorder& plainStart() {
    launch("");
    return app->engine().addSystem<StartRecorder>();
  }
  std::string activeScene() { return app->engine().scenes().active().name; }
};

constexpr double kFrame = 0.02;  // the app's default fixed step
// A background load builds one step a frame, so a switch comes a few frames after its request.
constexpr double kLoadSlack = 10 * kFrame;

TEST_F(StartUpFlow, AFreshInstallWaitsOnThePrivacyPanelThenReachesTheMenuSevenSecondsAfterAccept) {
  StartRecorder& seen = plainStart();
  EXPECT_EQ(drive(R"(
wait-active PrivacypolicyPanel 20s
wait 20s                        # nothing moves on while the panel waits
wait-inactive HouseAd 10rs      # the splash's app-open advert closes itself in a headless run
expect-pref PrivacyChecked 0
tap PrivacyAcceptBtn
expect-pref PrivacyChecked 1
wait-active LoadingScreen 1s
wait-inactive PrivacypolicyPanel 1s
wait 7.5s
quit
)"),
            game::kExitOk)
      << app->error();
  ASSERT_EQ(activeScene(), "MainMenu");
  const double startGame = seen.switchedIn.at("StartGame"), splash = seen.switchedIn.at("Splash");
  EXPECT_NEAR(startGame - seen.switchedIn.at("Boot"), game::LoadLevel::kDelaySeconds, 2 * kFrame);
  EXPECT_NEAR(splash - startGame, game::StartGameTo::kDelaySeconds, kLoadSlack);
  ASSERT_TRUE(seen.acceptedAt);
  EXPECT_GT(*seen.acceptedAt - splash, 20.0) << "the panel held the splash";
  EXPECT_NEAR(seen.switchedIn.at("MainMenu") - *seen.acceptedAt, game::Splash::kMainMenuDelaySeconds, 2 * kFrame);
  EXPECT_NE(GameObject::find("Services"), nullptr) << "the boot scene's services stay for the run";
}

TEST_F(StartUpFlow, ALaterStartSkipsThePanelWhateverTheStoredValue) {
  StartRecorder& seen = plainStart();
  game::keys::PrivacyChecked.set(0);  // accepted once: only the key's presence counts
  EXPECT_EQ(drive("wait 22s\nquit\n"), game::kExitOk) << app->error();
  EXPECT_FALSE(seen.panelShown);
  ASSERT_EQ(activeScene(), "MainMenu");
  EXPECT_NEAR(seen.switchedIn.at("MainMenu") - seen.switchedIn.at("Splash"), game::Splash::kMainMenuDelaySeconds,
              2 * kFrame);
}

/// Samples the loading screen's bar every frame it is up, and when its continue button showed.
class LoadingRecorder : public engine::EngineSystem {
 public:
  void lateFrame(float) override {
    auto& screen = game::LoadingLevelController::instance;
    if (!screen || !screen->LoadingImage->activeInHierarchy()) return;
    const double now = engine::Engine::current().clock().time;
    bars.push_back(screen->LoadingSlider->value());
    if (!continueShownAt && screen->TabToContinueBtn->activeInHierarchy()) continueShownAt = now;
  }
  void sceneActivated() override {
    if (!bars.empty() && !switchedAt) switchedAt = engine::Engine::current().clock().time;
  }
  std::vector<float> bars;
  std::optional<double> continueShownAt, switchedAt;
};

/// Sends the Next command a second into the level, as the complete panel's NEXT button does
/// (winning the level first is the gameplay flows' part).
class PressNext : public engine::EngineSystem {
 public:
  void lateFrame(float) override {
    auto& level = game::GameManager::instance;
    if (sent_ || !level || engine::Engine::current().clock().time < 1.0) return;
    level->BtnAction("next");
    sent_ = true;
  }

 private:
  bool sent_ = false;
};

TEST_F(StartUpFlow, NextLoadsTheNextLevelBehindTheLoadingScreenWithItsTrueProgress) {
  launch("Gameplay");
  LoadingRecorder& loading = app->engine().addSystem<LoadingRecorder>();
  app->engine().addSystem<PressNext>();
  EXPECT_EQ(drive(R"(
expect-text lvlTxt 1
wait-active loadingForNext 2s
wait-active LevelLoadingScreen/LoadingPanel 8rs
wait-active TabToContinueBtn 2s
wait-inactive LevelLoadingScreen/LoadingPanel 3s
expect-text lvlTxt 2
expect-pref LevelNo 1
quit
)"),
            game::kExitOk)
      << app->error();
  const std::vector<float>& bars = loading.bars;
  ASSERT_FALSE(bars.empty());
  EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end())) << "the bar never goes back";
  EXPECT_LT(bars.front(), 0.5f) << "it starts with the load, not full";
  std::vector<float> between;
  std::copy_if(bars.begin(), bars.end(), std::back_inserter(between), [](float b) { return b > 0.0f && b < 1.0f; });
  between.erase(std::unique(between.begin(), between.end()), between.end());
  EXPECT_GE(between.size(), 4u) << "it rises through the build's steps";
  // The build takes a frame a step; a bar run by a clock would still be filling during the 2 s wait.
  const auto full = std::find(bars.begin(), bars.end(), 1.0f);
  ASSERT_NE(full, bars.end()) << "a held load is a full bar";
  EXPECT_LT(full - bars.begin(), 20) << "full once built";
  ASSERT_TRUE(loading.continueShownAt && loading.switchedAt);
  EXPECT_NEAR(*loading.switchedAt - *loading.continueShownAt, game::LoadingLevelController::kContinueSeconds,
              2 * kFrame);
}

}  // namespace
