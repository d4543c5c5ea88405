// The real "MainMenu" scene in a headless engine with the systems the app gives it (pads ahead of
// input, as the app orders them, then UI and silent audio), the game's scenes registered and an ad
// service that counts its requests. open() loads the scene and lets it settle; claimedToday() stores
// today's daily reward as taken, so the menu opens on its main panel. Depends on the game's scenes
// and tests/support/counting_ads.h.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/driver/driver.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "game/core/saved_keys.h"
#include "game/core/saved_time.h"
#include "game/menus/main_menu_controller.h"
#include "game/scenes/game_scenes.h"
#include "support/counting_ads.h"

namespace main_menu_test {

using namespace engine;
using namespace game;

inline constexpr float kDt = 0.02f;

class MainMenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MainMenuController::fromGameplay = false;
    registerGameScenes(engine.scenes());
    GameObject& adsObject = GameObject::create("Ads");
    GameObject::dontDestroyOnLoad(adsObject);
    ads = &adsObject.addComponent<test_support::CountingAds>();
  }
  void TearDown() override { MainMenuController::fromGameplay = false; }

  /// A claim stored for today: no day is collectable at the opening.
  static void claimedToday() { keys::sysString.set(encodeSysString(localNow())); }
  void open() {
    engine.scenes().load("MainMenu");
    engine.runFrames(2, kDt);
  }
  /// Taps PATH through the UI and lets the click land.
  void tap(const std::string& path) {
    GameObject* o = find(path);
    ASSERT_TRUE(o && ui.tap(*o)) << path;
    engine.runFrames(2, kDt);
  }
  GameObject* find(const std::string& path) { return findObjectByPath(engine, path); }
  bool showing(const std::string& path) {
    GameObject* o = find(path);
    return o && o->activeInHierarchy();
  }

  Engine engine;
  Gamepads& pads = engine.addSystem<Gamepads>();
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  AudioSystem& audio = engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
  test_support::CountingAds* ads = nullptr;
};

}  // namespace main_menu_test
