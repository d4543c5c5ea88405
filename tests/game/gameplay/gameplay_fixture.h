// A small gameplay level built in code: the level controller with its timer, labels, panels, player
// stand-in, player starts, spawn stores and enemy templates, plus recording doubles for analytics,
// remote flags and the ad service. Tests change the tables or the saved selection before build().
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/countdown_script.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/reward_intersitial_ad_controller.h"
#include "game/gameplay/spawn_points_getter.h"
#include "game/gameplay/timer_controller.h"
#include "game/player/playercontroller.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"
#include "game/services/remote_config.h"
#include "support/counting_ads.h"

namespace gameplay_test {

using namespace engine;
using namespace game;

/// A loaded advert that pays (or not) the moment it is shown, or cannot be shown at all.
class InstantAd : public LoadedAd {
 public:
  explicit InstantAd(AdFormat f, bool pays, bool presents, int* shows)
      : format_(f), pays_(pays), presents_(presents), shows_(shows) {}
  AdFormat format() const override { return format_; }
  // All callbacks run inside this call, in the order presented, reward, dismissed, before it
  // returns true. An advert that can't be presented reports only the failure, returns false and is
  // not counted as a show. Each callback is tested first because calling an empty std::function
  // throws.
  bool show(AdShowCallbacks cb) override {
    if (!presents_) {
      if (cb.failedToPresent) cb.failedToPresent();
      return false;
    }
    ++*shows_;
    if (cb.presented) cb.presented();
    if (pays_ && cb.userEarnedReward) cb.userEarnedReward();
    if (cb.dismissed) cb.dismissed();
    return true;
  }

 private:
  AdFormat format_;
  bool pays_;
  bool presents_;
  // Points at the provider's counter, so the provider must live at least as long as the advert.
  int* shows_;
};

// Answers a load within the call itself, so tests need no frames for an advert to arrive.
class InstantAdProvider : public AdProvider {
 public:
  // Copied into the advert when it is loaded. Changing pays or presents later affects only adverts
  // loaded after that.
  bool pays = true;
  bool presents = true;
  bool failLoads = false;
  int loads = 0;
  int shows = 0;
  void load(AdFormat f, const std::string&, LoadCallback done) override {
    ++loads;
    // A failed load still counts in loads and hands back a null advert with a reason text.
    if (failLoads) done(nullptr, "no fill");
    else done(std::make_shared<InstantAd>(f, pays, presents, &shows), "");
  }
  std::string adUnitId(AdFormat) const override { return "test-unit"; }
  void showBanner() override {}
  void hideBanner() override {}
  bool showing() const override { return false; }
};

/// Counts the placements' calls instead of showing adverts.
using test_support::CountingAds;

// Each table has 30 entries, one for each level index from 0 to 29. The tallies in the tests rest
// on these numbers, so changing a default changes the expected texts and coins.
struct LevelTables {
  std::vector<int> enemies = std::vector<int>(30, 3);
  std::vector<int> headShots = std::vector<int>(30, 2);
  std::vector<float> times = std::vector<float>(30, 90.0f);
};

// SetUp installs the doubles and registers the scenes without loading any, which leaves a test
// free to change the tables, spawn distances or saved keys. build() then loads "Gameplay", which
// runs makeLevel, and steps one frame so that the components start. Tests drive the result through
// gm and timer, and look at labels, keys and recorded events.
class GameplayFixture : public ::testing::Test {
 protected:
  // The same length as the engine's fixed step, so runFrames advances both clocks evenly.
  static constexpr float kDt = 0.02f;

  void SetUp() override {
    installAnalytics(events);
    RemoteConfig::install(flags);
    GameObject& adsObject = GameObject::create("Ads");
    ads = &adsObject.addComponent<CountingAds>();
    ads->setProvider(provider);
    // Keeps the ad service alive across scene loads, so the raw pointer in ads stays usable for
    // the whole test.
    GameObject::dontDestroyOnLoad(adsObject);
    // makeLevel runs at every load of "Gameplay", including the ones the game starts itself, and
    // reads the tables as they are at that moment.
    engine.scenes().add("Gameplay", 2, [this](SceneBuild& b) { b.step("level", [this] { makeLevel(); }); });
    // One step, as a real scene has: its background load runs a frame behind the old level.
    engine.scenes().add("MainMenu", 1, [](SceneBuild& b) { b.step("menu", [] { GameObject::create("Menu"); }); });
  }
  // The installs are global, so without this the next test would still record into this test's
  // doubles.
  void TearDown() override {
    installAnalytics(nullptr);
    RemoteConfig::install(nullptr);
  }

  /// Loads the "Gameplay" scene (the level built from `tables` and the saved selection) and runs
  /// its first frame.
  GameManager& build() {
    // The old level goes with this load. A GameManager reference from an earlier build() must not
    // be used after it.
    engine.scenes().load("Gameplay");
    engine.runFrame(kDt);
    return *gm;
  }

  Text& label(const std::string& name) { return GameObject::create(name).addComponent<Text>(); }

  // Panels start hidden, so a test that finds one active knows that the level opened it.
  GameObject& panel(const std::string& name, Transform* parent = nullptr) {
    GameObject& o = GameObject::create(name, parent);
    o.setActive(false);
    return o;
  }

  void makeLevel() {
    GameObject& root = GameObject::create("GameManager");
    gm = &root.addComponent<GameManager>();
    // Sits on the same object as the level controller, and gm receives no separate reference to it
    // here.
    timer = &root.addComponent<TimerController>();
    gm->LevelEnemies = tables.enemies;
    gm->LevelHeadShotsCount = tables.headShots;
    gm->LevelTime = tables.times;
    gm->PausePanel = panel("PausePanel");
    gm->MissionCompPanel = panel("MissionCompPanel");
    gm->MissionFailPanel = panel("MissionFailPanel");
    gm->HeadShotObj = panel("HeadShotObj");
    gm->loadingForNext = panel("loadingForNext");
    gm->LoadingPanel = panel("LoadingPanel");
    gm->unlockguns = panel("unlockguns");
    // The countdown is created as a child of the hidden revive panel, together with the text it
    // writes to.
    GameObject& revive = panel("RevivePanel");
    revive.addComponent<RewardIntersitialAdController>();
    GameObject& countdown = GameObject::create("Countdown", &revive.transform());
    countdownText = &countdown.addComponent<Text>();
    countdown.addComponent<CountdownScript>().countdownText = countdownText;
    gm->RevivePanel = revive;
    gm->BodyCountsText = label("BodyCountsText");
    gm->HeadShotsCountText = label("HeadShotsCountText");
    gm->EarnedCoins = label("EarnedCoins");
    for (int i = 0; i < 3; ++i) gm->RewardTexts[i] = label("RewardText" + std::to_string(i));
    gm->TotalReward = label("TotalReward");
    gm->HeadShotShow = label("HeadShotShow");
    gm->Kills = label("Kills");
    gm->Total = label("Total");
    gm->LevelNoShow = label("LevelNoShow");
    gm->modeTxt = label("modeTxt");
    gm->lvlTxt = label("lvlTxt");
    gm->_2xBtn = GameObject::create("_2xBtn").addComponent<Button>();
    timer->TimerText = label("TimerText");

    GameObject& player = GameObject::create("Player");
    player.setActive(false);
    player.addComponent<playercontroller>();
    gm->Player = player.transform();
    GameObject& spawn3 = GameObject::create("curntPlayerSpwanPoint");
    // Far from the start points, which lie at x 0 to 5 on z 0, so the player's position tells
    // which kind of start was used.
    spawn3.transform().setPosition({-50, 0, -50});
    gm->curntPlayerSpwanPoint = spawn3;
    // makeMode appends to the lists in gm, so gm must already be set, and the calls must go in
    // order because the list position is the mode number.
    for (int m = 0; m < 4; ++m) makeMode(m);
    for (int t = 0; t < 2; ++t) gm->TerroristEnemyPrefab.push_back(enemyTemplate("Soldier" + std::to_string(t)));
    gm->ZombieEnemyPrefab = enemyTemplate("Zombie");
  }

  void makeMode(int m) {
    GameObject& map = panel("Map" + std::to_string(m));
    gm->Maps.emplace_back(map);
    GameObject& starts = GameObject::create("Starts" + std::to_string(m));
    // Start i stands at x = i, so a test can read the chosen start from the player's x.
    for (int i = 0; i < 6; ++i)
      GameObject::create("Start" + std::to_string(i), &starts.transform()).transform().setPosition({float(i), 0, 0});
    gm->ModesPlayerPositions.emplace_back(starts.transform());
    GameObject& group = panel("Enemies" + std::to_string(m));
    GameObject& store = GameObject::create("SpawnPoints", &group.transform());
    store.addComponent<SpawnPointsGetter>();
    // Points lie on the z axis at the given distances from the origin. Seen from the farthest
    // start, x 5, they are about 25.5 to 50.2 away, still inside the band named at spawnDistances.
    for (float d : spawnDistances) GameObject::create("Point", &store.transform()).transform().setPosition({0, 0, d});
    gm->ModesEnemySpawnObjects.emplace_back(group);
  }

  // A prefab here is a name, a factory and a rotation. The factory makes a new object on each call
  // and holds its own copy of the name, because it runs long after this function has returned. The
  // 90 and 45 degree turns let a test tell a zombie's template rotation from a soldier's.
  static Prefab enemyTemplate(const std::string& name) {
    return Prefab{name, [name]() -> GameObject& {
                    GameObject& e = GameObject::create(name);
                    e.setTag("Enemy");
                    e.addComponent<EnemyDamageController>();
                    return e;
                  }, eulerToQuat({0, name == "Zombie" ? 90.0f : 45.0f, 0})};
  }

  /// Every live stand-in enemy.
  std::vector<EnemyDamageController*> enemies() {
    std::vector<EnemyDamageController*> out;
    // The tag finds every enemy object, including a dead one that is still in the scene, so the
    // next line drops those.
    for (GameObject* o : GameObject::findGameObjectsWithTag("Enemy"))
      if (auto* e = o->getComponent<EnemyDamageController>(); e && !e->dead()) out.push_back(e);
    return out;
  }

  /// How many records of `name` either analytics channel holds.
  int recorded(std::string_view name) const {
    return static_cast<int>(std::count_if(events->events.begin(), events->events.end(),
                                          [name](const auto& e) { return e.name == name; }));
  }

  // Adding 0.5 rounds to the nearest frame. Without it a float quotient just under 130 for 2.6 s
  // would be cut to 129 frames.
  void runSeconds(float seconds) { engine.runFrames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

  // The fixed seed makes random choices, such as those from the engine's generator, repeat from
  // run to run.
  Engine engine{EngineConfig{.fixedDeltaTime = 0.02f, .seed = 3}};
  std::shared_ptr<RecordingAnalytics> events = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<FixedRemoteConfig> flags = std::make_shared<FixedRemoteConfig>();
  std::shared_ptr<InstantAdProvider> provider = std::make_shared<InstantAdProvider>();
  CountingAds* ads = nullptr;
  // Copied into gm by makeLevel, so a change counts only from the next load of "Gameplay".
  LevelTables tables;
  std::vector<float> spawnDistances{25, 30, 35, 40, 45, 50};  // all inside the 19.5-60 band
  // This pointer, timer and countdownText are owned by the scene and set again by each makeLevel.
  // Once "MainMenu" has replaced the level they point at destroyed objects until the next build().
  GameManager* gm = nullptr;
  TimerController* timer = nullptr;
  Text* countdownText = nullptr;
};

}  // namespace gameplay_test
