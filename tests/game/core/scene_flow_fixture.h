// Small fixture scenes for the start-up and loading screens: "Level" and "MainMenu" scenes whose builds take
// ten frames (so its progress is true and can be held at 0.9), and helpers to run scaled time until a
// scene is active. A fake ads manager counts the operations the screens ask for.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "game/services/ads_manager.h"
#include "support/counting_ads.h"

namespace flow_test {

using namespace engine;
using namespace game;

using test_support::CountingAds;

inline constexpr float kFrame = 0.1f;
inline constexpr int kLevelBuildSteps = 10;

/// A scene build of kLevelBuildSteps empty steps, one a frame when loaded in the background.
inline void slowBuild(SceneBuild& build) {
  for (int i = 0; i < kLevelBuildSteps; ++i) build.step("part", [] {});
}

class SceneFlowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.setPrefs(makeMemoryPreferenceStore());
    engine.addSystem<UiSystem>(engine);
    engine.scenes().add("Level", 2, slowBuild);
    engine.scenes().add("MainMenu", 1, slowBuild);
  }

  /// Registers scene `name` at `buildIndex` with `build` run as its one step, then loads it at once.
  void open(const std::string& name, int buildIndex, std::function<void()> build) {
    engine.scenes().add(name, buildIndex, [build](SceneBuild& b) { b.step("screen", build); });
    engine.scenes().load(name);
    engine.runFrame(kFrame);
  }

  CountingAds& addAds() {
    GameObject& kept = engine.createObject("Ads");
    GameObject::dontDestroyOnLoad(kept);
    return kept.addComponent<CountingAds>();
  }

  std::string activeScene() const { return const_cast<Engine&>(engine).scenes().active().name; }

  /// Runs frames until `scene` is active or `limitSeconds` of scaled time have passed; returns the
  /// scaled time at which it became active, or a negative value.
  double runUntilActive(const std::string& scene, double limitSeconds) {
    const double end = engine.clock().time + limitSeconds;
    while (engine.clock().time < end) {
      engine.runFrame(kFrame);
      if (activeScene() == scene) return engine.clock().sceneLoadTime;
    }
    return -1.0;
  }

  Engine engine;
};

}  // namespace flow_test
