// The level selection panel in a small menu scene: a canvas with a MainMenuController whose fields
// point at the panel from buildLevelSelectionPanel and at empty stand-ins for the other panels (the
// loading overlay stand-in does not stop taps), a loading screen (LoadingLevelController with its
// bar), and a "Gameplay" scene whose build takes ten frames and records the selection it reads. An
// ad service double counts interstitials and pays rewarded adverts at once through the chosen path.
// Each test has a fresh preference store; taps go through Input and the UI as a finger's would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "game/core/loading_level_controller.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/reward_manager.h"
#include "game/menus/episode_selection_controller.h"
#include "game/menus/level_selection_panel.h"
#include "game/menus/main_menu_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/remote_config.h"
#include "support/counting_ads.h"

namespace level_test {

using namespace engine;
using namespace game;

using test_support::CountingAds;

class LevelSelectionFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.1f;
  static constexpr int kGameplayBuildSteps = 10;

  void SetUp() override {
    engine.addSystem<Input>();
    ui = &engine.addSystem<UiSystem>(engine);
    installAnalytics(events);
    RemoteConfig::install(flags);
    GameObject& kept = GameObject::create("Ads");
    GameObject::dontDestroyOnLoad(kept);
    ads = &kept.addComponent<CountingAds>();
    ads->path = RewardPath::Subscribers;  // a rewarded advert is watched at once
    engine.scenes().add("MainMenu", 1, [this](SceneBuild& b) { b.step("menu", [this] { buildMenu(); }); });
    engine.scenes().add("Gameplay", 2, [this](SceneBuild& b) {
      b.step("selection", [this] {
        gameplayMode = keys::ModeSelected.get();
        gameplayLevel = keys::LevelNo.get();
      });
      for (int i = 1; i < kGameplayBuildSteps; ++i) b.step("part", [] {});
    });
  }
  void TearDown() override {
    installAnalytics(nullptr);
    RemoteConfig::install(nullptr);
  }

  /// Opens the menu scene, then the level panel the way the gun shop's "start" shows it.
  void open() {
    engine.scenes().load("MainMenu");
    engine.runFrame(kDt);
    levelPanel->setActive(true);
    engine.runFrame(kDt);
  }
  /// A new install: an empty store, then the menu opened again.
  void reopenFresh() {
    engine.setPrefs(makeMemoryPreferenceStore());
    open();
  }

  EpisodeSelectionController& levels() { return *levelPanel->getComponent<EpisodeSelectionController>(); }
  GameObject& level(int index) { return *levels().Levels[static_cast<size_t>(index)]; }
  GameObject* part(int levelIndex, const char* path) {
    Transform* t = level(levelIndex).transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
  bool showing(int levelIndex, const char* path) {
    GameObject* o = part(levelIndex, path);
    return o && o->activeInHierarchy();
  }
  GameObject* named(const std::string& path) {
    Transform* t = levelPanel->transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
  bool showing(const std::string& path) {
    GameObject* o = named(path);
    return o && o->activeInHierarchy();
  }
  /// A finger's tap at the object's centre: down this frame, up the next.
  void tap(const GameObject& o) {
    ASSERT_TRUE(ui->tap(o)) << o.name() << " is not tappable";
    engine.runFrames(2, kDt);
  }
  void tap(const std::string& path) {
    GameObject* o = named(path);
    ASSERT_TRUE(o) << path;
    tap(*o);
  }
  void runSeconds(double seconds) { engine.runFrames(static_cast<int>(seconds / kDt + 0.5), kDt); }
  std::string activeScene() { return engine.scenes().active().name; }
  int levelSelections() const {
    int n = 0;
    for (const AnalyticsEvent& e : events->events) n += e.name == "Level Selection";
    return n;
  }

  Engine engine;
  UiSystem* ui = nullptr;
  std::shared_ptr<RecordingAnalytics> events = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<FixedRemoteConfig> flags = std::make_shared<FixedRemoteConfig>();
  CountingAds* ads = nullptr;
  Ref<MainMenuController> menu;
  Ref<GameObject> levelPanel, gunShop, gunDisplay, modePanel, loadingScreen, loadingImage;
  /// Another panel's reward manager (the shop's coins), hidden until a test shows it.
  Ref<RewardManager> laterReward;
  int gameplayMode = -1, gameplayLevel = -1;

 private:
  GameObject& standIn(const std::string& name, Transform& parent) {
    GameObject& o = createRect(name, parent).gameObject();
    o.setActive(false);
    return o;
  }

  void buildMenu() {
    Canvas& canvas = createCanvas("MainMenuCanvas");
    Transform& t = canvas.transform();
    MainMenuController& m = canvas.gameObject().addComponent<MainMenuController>();
    menu = &m;
    m.MainMenuPanel = &standIn("MainMenuPanel", t);
    gunShop = m.GunsSelectionPanel = &standIn("GunsSelectionPanel", t);
    modePanel = m.Modepenal = &standIn("Modepenal", t);
    m.Character = &standIn("Character", t);
    gunDisplay = m.guns = &GameObject::create("guns");
    gunDisplay->setActive(false);
    loadingScreen = m.LoadingScreen = &standIn("LoadingScreen", t);
    levelPanel = &buildLevelSelectionPanel(t);
    levels().modePanel = modePanel;

    GameObject& loading = createRect("LevelLoading", t).gameObject();
    auto& loader = loading.addComponent<LoadingLevelController>();
    loadingImage = loader.LoadingImage = &standIn("LoadingImage", loading.transform());
    loader.TabToContinueBtn = &standIn("TabToContinueBtn", loading.transform());
    loader.LoadingSlider = &createSlider("LoadingSlider", loading.transform());

    GameObject& shopReward = GameObject::create("CoinsReward");
    shopReward.setActive(false);  // wakes, and becomes the latest reward manager, when shown
    laterReward = &shopReward.addComponent<RewardManager>();
    laterReward->_ID = 0;
  }
};

}  // namespace level_test
