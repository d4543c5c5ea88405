// The secondary menu scene as the game registers it, in an engine with input, UI and silent
// audio: stand-ins for the main menu (build index 1) and, when a test asks, a train scene (build
// index 4) that record their opening. Each test starts from a fresh preference store and fresh gun assets
// (a new process), with an ad double counting adverts and paying rewarded ones at once.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"
#include "game/secondary/guns_selection.h"
#include "game/secondary/level_selection.h"
#include "game/secondary/main_menu.h"
#include "game/secondary/mode_selection.h"
#include "game/train/gun_data.h"
#include "game/secondary/secondary_menu_scene.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/remote_config.h"
#include "support/counting_ads.h"

namespace secondary_test {

using namespace engine;
using namespace game;

class SecondaryFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.1f;
  static constexpr int kTrainScene = 4;

  void SetUp() override {
    input = &engine.addSystem<Input>();
    ui = &engine.addSystem<UiSystem>(engine);
    engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
    ui->setScreenSize({1920, 1080});
    installAnalytics(events);
    RemoteConfig::install(flags);
    GameObject& kept = GameObject::create("Ads");
    GameObject::dontDestroyOnLoad(kept);
    ads = &kept.addComponent<test_support::CountingAds>();
    ads->path = RewardPath::Subscribers;
    GunsSelection::currentGun = 0;
    engine.scenes().add(kSecondaryMenuScene, 7, buildSecondaryMenuScene);
    engine.scenes().add("MainMenu", 1, [](SceneBuild& b) { b.step("menu", [] { GameObject::create("MainMenuMark"); }); });
  }
  void TearDown() override {
    installAnalytics(nullptr);
    RemoteConfig::install(nullptr);
  }

  /// Registers the train scene at its build index.
  void addTrainScene() {
    engine.scenes().add("Train", kTrainScene, [](SceneBuild& b) { b.step("train", [] { GameObject::create("TrainMark"); }); });
  }
  /// Opens the secondary scene with fresh gun assets in its shop.
  void open() {
    engine.scenes().load(kSecondaryMenuScene);
    engine.runFrame(kDt);
    shop().gunData = makeGunsData(loadGunRoster(gunRosterPath()), gunDataPath());
    engine.runFrame(kDt);
  }
  /// The gun shop on show, as the play button leaves it.
  void openShop() {
    open();
    home().MainMenuPanel->setActive(false);
    shop().gameObject().setActive(true);
    home().GunSpawnPoint->setActive(true);
    engine.runFrame(kDt);
  }

  template <class T> T& component() {
    T* c = nullptr;
    for (GameObject* object : engine.objects())
      if (!c) c = object->getComponent<T>();
    EXPECT_TRUE(c) << "no such component in the scene";
    return *c;
  }
  MainMenu& home() { return component<MainMenu>(); }
  GunsSelection& shop() { return component<GunsSelection>(); }
  ModeSelection& modes() { return component<ModeSelection>(); }
  LevelSelection& levels() { return component<LevelSelection>(); }

  GameObject* named(const std::string& path) {
    Transform* t = component<MainMenu>().transform().find(path);
    return t ? &t->gameObject() : nullptr;
  }
  bool showing(const std::string& path) {
    GameObject* o = named(path);
    return o && o->activeInHierarchy();
  }
  /// A finger's tap at the object's centre: down this frame, up the next.
  void tap(const std::string& path) {
    GameObject* o = named(path);
    ASSERT_TRUE(o) << path;
    ASSERT_TRUE(ui->tap(*o)) << path << " is not tappable";
    engine.runFrames(2, kDt);
  }
  void runSeconds(double seconds) { engine.runFrames(static_cast<int>(seconds / kDt + 0.5), kDt); }
  std::string activeScene() { return engine.scenes().active().name; }
  void runUntilScene(const std::string& name) {
    for (int i = 0; i < 100 && activeScene() != name; ++i) engine.runFrame(kDt);
  }
  /// Gun models shown under the display, over all its points.
  int modelsOnShow() {
    int n = 0;
    Transform& display = *home().GunSpawnPoint->transform().find("Point0")->parent();
    for (size_t p = 0; p < display.childCount(); ++p) {
      Transform& point = display.child(p);
      for (size_t c = 0; c < point.childCount(); ++c) n += point.child(c).gameObject().activeSelf();
    }
    return n;
  }

  Engine engine;
  Input* input = nullptr;
  UiSystem* ui = nullptr;
  std::shared_ptr<RecordingAnalytics> events = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<FixedRemoteConfig> flags = std::make_shared<FixedRemoteConfig>();
  test_support::CountingAds* ads = nullptr;
};

}  // namespace secondary_test
