// The real "Gameplay" scene in a headless engine with the systems the game runs (input, physics,
// navigation, silent audio, UI), the game's scenes registered, and recording doubles for analytics
// and the ad service. Tests store a selection, load the scene and look at what was built.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/driver/driver.h"
#include "engine/input/input.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_system.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/reward_manager.h"
#include "game/gameplay/timer_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/remote_config.h"

namespace scene_test {

using namespace engine;
using namespace game;

/// An ad service whose rewarded adverts are watched at once and pay through one of its two paths.
class InstantRewardAds : public AdsManager {
 public:
  bool throughSubscribers = true;
  int rewardedShown = 0;
  void ShowRewardedAds() override {
    ++rewardedShown;
    if (throughSubscribers) OnUserEarnedReward.invoke();
    else if (RewardManager::Instance) RewardManager::Instance->OnEndRewardedAds();
  }
};

class GameplaySceneFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    engine.addSystem<Input>();
    engine.addSystem<PhysicsWorld>();
    nav = &engine.addSystem<NavigationSystem>(engine);
    engine.addSystem<AudioSystem>(engine, AudioOutput::Silent);
    engine.addSystem<UiSystem>(engine);
    registerGameScenes(engine.scenes());
    installAnalytics(events);
    GameObject& adsObject = GameObject::create("AdsManager");
    ads = &adsObject.addComponent<InstantRewardAds>();
    GameObject::dontDestroyOnLoad(adsObject);
  }
  void TearDown() override { installAnalytics(nullptr); }

  /// Stores the selection, loads "Gameplay" and runs its first frame.
  GameManager& load(int mode, int level) {
    keys::ModeSelected.set(mode);
    keys::LevelNo.set(level);
    engine.scenes().load("Gameplay");
    engine.runFrame(kDt);
    return manager();
  }

  GameManager& manager() { return *GameManager::instance; }
  GameObject* find(const std::string& path) { return findObjectByPath(engine, path); }
  template <class T> T* find(const std::string& path) {
    GameObject* o = find(path);
    return o ? o->getComponent<T>() : nullptr;
  }

  void runSeconds(float seconds) { engine.runFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

  /// Every live stand-in enemy.
  std::vector<EnemyDamageController*> enemies() {
    std::vector<EnemyDamageController*> out;
    for (GameObject* o : GameObject::findGameObjectsWithTag("Enemy"))
      if (auto* e = o->getComponent<EnemyDamageController>(); e && !e->dead()) out.push_back(e);
    return out;
  }

  /// Runs until a wave is out and kills it: head shots first, `headShots` of them over the level.
  void killWaves(int headShots) {
    for (int guard = 0; guard < 50 && !manager().levelCompleted(); ++guard) {
      runSeconds(2.1f);
      for (EnemyDamageController* e : enemies()) {
        if (headShots-- > 0) e->HeadShot();
        else e->DamageMain(1000.0f);
      }
      engine.runFrame(kDt);
    }
  }

  Engine engine{EngineConfig{.fixedDeltaTime = kDt, .seed = 5}};
  NavigationSystem* nav = nullptr;
  std::shared_ptr<RecordingAnalytics> events = std::make_shared<RecordingAnalytics>();
  InstantRewardAds* ads = nullptr;
};

}  // namespace scene_test
