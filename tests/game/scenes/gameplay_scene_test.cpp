// The built "Gameplay" scene: each mode shows its own map, spawning group, start and sky; every
// field holds an object named after it, with the advert parts in place; the first wave comes out on
// spawn points inside the band; a background load moves step by step; bad stored indices still load;
// the reward buttons pay once whichever way the ad service pays; the revive advert adds its minute.
#include <set>

#include "engine/render/render_settings.h"
#include "engine/ui/button.h"
#include "game/actors/body_parts_damage.h"
#include "game/gameplay/countdown_script.h"
#include "game/gameplay/gameplay_fixture.h"
#include "game/gameplay/reward_intersitial_ad_controller.h"
#include "game/gameplay/rewared_ads_events.h"
#include "game/scenes/map_layout.h"
#include "game/player/gun_roster.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

const char* const kTitles[4] = {"SHIPYARD", "TERRORIST BASE", "CONTAINERS", "BLACK OPS"};

class GameplayScene : public GameplaySceneFixture {};

// The four modes load one after another on the same engine, so a later pass also shows that
// nothing from the mode before it stays switched on. For mode 2 the inner loop wants map 2 and
// group 2 active and the other three of each inactive.
TEST_F(GameplayScene, EachModeShowsItsOwnMapSpawningGroupStartAndSky) {
  for (int mode = 0; mode < 4; ++mode) {
    GameManager& gm = load(mode, 0);
    for (int m = 0; m < 4; ++m) {
      EXPECT_EQ(gm.Maps[m]->activeSelf(), m == mode) << kTitles[mode] << ": map " << m;
      EXPECT_EQ(gm.ModesEnemySpawnObjects[m]->activeSelf(), m == mode) << kTitles[mode] << ": group " << m;
    }
    EXPECT_EQ(gm.modeTxt->text(), kTitles[mode]);
    EXPECT_EQ(gm.lvlTxt->text(), "1");
    EXPECT_TRUE(gm.Player->gameObject().activeSelf());
    std::vector<Vec3> starts;
    // For mode 3 the only start accepted is the point held in curntPlayerSpwanPoint. In the other
    // modes the player may stand on one of several, so the test gathers the first kMinPlayerStarts
    // children of the mode's group and accepts a match with one of them.
    if (mode == 3) {
      starts.push_back(gm.curntPlayerSpwanPoint->transform().position());
    } else {
      for (size_t i = 0; i < size_t(kMinPlayerStarts); ++i)
        starts.push_back(gm.ModesPlayerPositions[mode]->child(i).position());
    }
    const Vec3 at = gm.Player->position();
    EXPECT_TRUE(std::any_of(starts.begin(), starts.end(), [&](const Vec3& s) { return glm::distance(s, at) < 1e-3f; }))
        << kTitles[mode] << ": the player stands on a start of the mode";
    // The expected sky is read from the map's own layout file, so a changed layout needs no change
    // here.
    const MapLayout layout = loadMapLayout(mapLayoutPath(mode), kTitles[mode]);
    EXPECT_EQ(gm.getComponent<RenderSettings>()->environment().sky.top, layout.environment.sky.top) << kTitles[mode];
    EXPECT_FALSE(nav->mesh().empty()) << kTitles[mode];
    EXPECT_TRUE(find("TimerObject")->activeSelf());
    EXPECT_EQ(find<Text>("TimerText")->text(), "01:29");
  }
}

TEST_F(GameplayScene, FieldsHoldObjectsNamedAfterThemWithTheAdvertPartsInPlace) {
  GameManager& gm = load(0, 0);
  TimerController& timer = *TimerController::instance;
  // Each entry pairs a name with the object reached through the field of that name. A field wired
  // to a neighbour, such as Kills holding the Total label, is not null and would go unnoticed
  // without the name comparison below. Array fields are sampled, with the index as part of the
  // object's name, as in Maps1 for Maps[1].
  const std::vector<std::pair<std::string, GameObject*>> fields = {
      {"PausePanel", gm.PausePanel.get()},
      {"MissionCompPanel", gm.MissionCompPanel.get()},
      {"MissionFailPanel", gm.MissionFailPanel.get()},
      {"HeadShotObj", gm.HeadShotObj.get()},
      {"loadingForNext", gm.loadingForNext.get()},
      {"LoadingPanel", gm.LoadingPanel.get()},
      {"unlockguns", gm.unlockguns.get()},
      {"RevivePanel", gm.RevivePanel.get()},
      {"curntPlayerSpwanPoint", gm.curntPlayerSpwanPoint.get()},
      {"Player", &gm.Player->gameObject()},
      {"LevelNoShow", &gm.LevelNoShow->gameObject()},
      {"FailLevelNoShow", &gm.FailLevelNoShow->gameObject()},
      {"EarnedCoins", &gm.EarnedCoins->gameObject()},
      {"TotalReward", &gm.TotalReward->gameObject()},
      {"HeadShotShow", &gm.HeadShotShow->gameObject()},
      {"Kills", &gm.Kills->gameObject()},
      {"Total", &gm.Total->gameObject()},
      {"modeTxt", &gm.modeTxt->gameObject()},
      {"lvlTxt", &gm.lvlTxt->gameObject()},
      {"BodyCountsText", &gm.BodyCountsText->gameObject()},
      {"HeadShotsCountText", &gm.HeadShotsCountText->gameObject()},
      {"AutoShootToggle", &gm.AutoShootToggle->gameObject()},
      {"_2xBtn", &gm._2xBtn->gameObject()},
      {"TimerObject", timer.TimerObject.get()},
      {"TimerText", &timer.TimerText->gameObject()},
      {"TimeImage", timer.TimeImage.get()},
      {"RewardTexts0", &gm.RewardTexts[0]->gameObject()},
      {"RewardTexts2", &gm.RewardTexts[2]->gameObject()},
      {"Maps1", gm.Maps[1].get()},
      {"ModesEnemySpawnObjects2", gm.ModesEnemySpawnObjects[2].get()},
      {"ModesPlayerPositions3", &gm.ModesPlayerPositions[3]->gameObject()},
  };
  for (const auto& [name, object] : fields) {
    ASSERT_NE(object, nullptr) << name;
    EXPECT_EQ(object->name(), name);
  }
  EXPECT_EQ(gm.LevelNumber.size(), 2u) << "pause and fail panels show the level";
  EXPECT_TRUE(gm.Click);
  EXPECT_EQ(gm.TerroristEnemyPrefab.size(), 3u);
  EXPECT_TRUE(gm.ZombieEnemyPrefab);
  EXPECT_EQ(gm.ArmsTextures.size(), 4u);
  EXPECT_EQ(gm.ArmMaterial->texture != nullptr, true);

  // The order of the sources matters: index 0 is the looping music and index 1 the clicks. The
  // size is asserted first so that neither index can run past the end.
  const std::vector<AudioSource*> sources = gm.gameObject().getComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u) << "music first, clicks second";
  EXPECT_TRUE(sources[0]->loop());
  EXPECT_TRUE(sources[0]->isPlaying()) << "music is on by default";
  EXPECT_FALSE(sources[1]->playOnAwake());
  EXPECT_NE(gm.getComponent<TimerController>(), nullptr);

  EXPECT_NE(gm.RevivePanel->getComponent<RewardIntersitialAdController>(), nullptr);
  EXPECT_NE(find<CountdownScript>("RevivePanel/Countdown"), nullptr);
  struct RewardButton {
    const char* name;
    int id;
  };
  for (const RewardButton& b : {RewardButton{"_2xBtn", 3}, RewardButton{"GunVideoBtn", 4}}) {
    GameObject* o = find(b.name);
    ASSERT_NE(o, nullptr) << b.name;
    EXPECT_NE(o->getComponent<RewaredAdsEvents>(), nullptr) << b.name;
    ASSERT_NE(o->getComponent<RewardManager>(), nullptr) << b.name;
    EXPECT_EQ(o->getComponent<RewardManager>()->_ID, b.id) << b.name;
  }
  for (const char* hidden : {"PausePanel", "MissionCompPanel", "MissionFailPanel", "RevivePanel", "unlockguns",
                             "HeadShotObj", "loadingForNext", "LoadingPanel"})
    EXPECT_FALSE(find(hidden)->activeSelf()) << hidden << " starts hidden";
}

TEST_F(GameplayScene, TheFirstWaveComesOutOnSpawnPointsInsideTheBand) {
  struct Case {
    int mode, level;
    size_t wave;
  };
  // Levels count from zero, so the last case is the thirteenth level of mode 1, where four enemies
  // are expected instead of the three on the first level of modes 0 and 3.
  for (const Case c : {Case{0, 0, 3}, Case{3, 0, 3}, Case{1, 12, 4}}) {
    GameManager& gm = load(c.mode, c.level);
    EXPECT_TRUE(enemies().empty());
    runSeconds(2.1f);
    const std::vector<EnemyDamageController*> wave = enemies();
    EXPECT_EQ(wave.size(), c.wave) << kTitles[c.mode];
    const Vec3 player = gm.Player->position();
    for (EnemyDamageController* e : wave) {
      const float d = glm::distance(e->transform().position(), player);
      EXPECT_GT(d, 19.5f) << kTitles[c.mode];
      EXPECT_LT(d, 60.0f) << kTitles[c.mode];
      std::set<std::string> zones;
      for (const BodyPartsDamage* zone : e->gameObject().getComponentsInChildren<BodyPartsDamage>())
        zones.insert(zone->gameObject().tag());
      EXPECT_TRUE(zones.count("Head") && zones.count("Body")) << "a head and a body zone";
    }
  }
}

TEST_F(GameplayScene, ABackgroundLoadMovesStepByStepAndWaitsForActivation) {
  keys::ModeSelected.set(2);
  auto op = engine.scenes().loadAsync("Gameplay");
  ASSERT_TRUE(op);
  // Set before the first frame runs. If activation were left allowed, the scene could go live as
  // soon as its steps were done, and the hold at 0.9 could not be observed.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  // Takes one reading a frame until progress reaches 0.9, the value at which a held load waits.
  // The limit of 30 frames turns a stalled load into a failed check instead of an endless loop.
  for (int frame = 0; frame < 30 && op->progress() < 0.9f; ++frame) {
    engine.runFrame(kDt);
    progress.push_back(op->progress());
  }
  ASSERT_GE(progress.size(), 8u) << "data, four maps, the bake, HUD, panels and player come in turn";
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]) << "step " << i;
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  engine.runFrames(3, kDt);
  EXPECT_FALSE(GameManager::instance) << "held until activation is allowed";
  op->allowSceneActivation = true;
  engine.runFrames(2, kDt);
  ASSERT_TRUE(GameManager::instance);
  EXPECT_EQ(GameManager::instance->modeTxt->text(), "CONTAINERS");
}

TEST_F(GameplayScene, StoredIndicesOutsideTheTablesStillLoadALevel) {
  struct Case {
    int mode, level, shownMode, shownLevel;
  };
  // Mode is held to 0..3 and level to 0..29, each on its own. 9 and 45 become 3 and 29, -2 and -7
  // become 0 and 0, and in the last case the valid mode 1 stays while level 30, one past the end,
  // becomes 29.
  for (const Case c : {Case{9, 45, 3, 29}, Case{-2, -7, 0, 0}, Case{1, 30, 1, 29}}) {
    GameManager& gm = load(c.mode, c.level);
    EXPECT_EQ(gm.modeIndex(), c.shownMode);
    EXPECT_EQ(gm.levelIndex(), c.shownLevel);
    EXPECT_TRUE(gm.Maps[c.shownMode]->activeSelf());
    runSeconds(2.1f);
    EXPECT_FALSE(enemies().empty());
  }
}

// The advert can pay through its subscribers or through the reward manager, and one pass runs for
// each way. The level pays 700 and the advert another 700, so a total of 1400 means one payment; a
// reward granted both ways at once would leave 2100.
TEST_F(GameplayScene, TheDoubleRewardButtonPaysOnceWhicheverWayTheAdvertPays) {
  for (bool subscribers : {true, false}) {
    // Saved values outlive a scene load, so the cash is reset for each pass. Otherwise the second
    // pass would start from 1400 and the check for 700 would fail.
    keys::TotalCash.set(0);
    keys::GunUnlocked.set(1, 1);  // no gun offer: the complete panel comes at once
    GameManager& gm = load(0, 0);
    ads->throughSubscribers = subscribers;
    killWaves(2);
    runSeconds(12.0f);  // the tally and the star count-up
    ASSERT_TRUE(gm.MissionCompPanel->activeSelf());
    EXPECT_EQ(keys::TotalCash.get(), 700);
    events->events.clear();
    find<Button>("_2xBtn")->press();
    engine.runFrame(kDt);
    EXPECT_EQ(ads->rewardedShown, 1) << (subscribers ? "subscribers" : "reward manager");
    EXPECT_EQ(keys::TotalCash.get(), 1400) << (subscribers ? "subscribers" : "reward manager");
    EXPECT_EQ(gm.EarnedCoins->text(), "1400");
    EXPECT_FALSE(gm._2xBtn->interactable());
    EXPECT_TRUE(events->has("client", "Double_Coin_Reward"));
    // Both passes share the ad service, so its count returns to zero before the next check for
    // exactly one advert.
    ads->rewardedShown = 0;
  }
}

// The complete panel after level 30 shows NewNext over NEXT and finishes the mode; after any other
// level it keeps NewNext hidden and records nothing.
TEST_F(GameplayScene, OnlyTheLastLevelOfAModeFinishesItOnTheCompletePanel) {
  struct Case {
    int level, unlockedBefore;
    bool newNext;
    int unlockedAfter, showModePanel;
  };
  // Level index 4 is an ordinary level, and its stored unlock value stays at 4. Index 29 is the
  // last level, where that value goes from 29 to 58 and ShowModePanel from 0 to 1. It has to
  // remain the final case, because the press after the loop uses the panel it leaves open.
  for (const Case c : {Case{4, 4, false, 4, 0}, Case{29, 29, true, 58, 1}}) {
    keys::GunUnlocked.set(1, 1);  // no gun offer: the complete panel comes at once
    keys::LevelsUnlocked.set(2, c.unlockedBefore);
    keys::ShowModePanel.set(0);
    GameManager& gm = load(2, c.level);
    killWaves(0);
    runSeconds(12.0f);
    ASSERT_TRUE(gm.MissionCompPanel->activeSelf()) << c.level;
    EXPECT_EQ(find("MissionCompPanel/NewNext")->activeSelf(), c.newNext) << c.level;
    EXPECT_EQ(keys::LevelsUnlocked.get(2), c.unlockedAfter) << c.level;
    EXPECT_EQ(keys::ShowModePanel.get(), c.showModePanel) << c.level;
  }
  find<Button>("MissionCompPanel/NewNext")->press();
  engine.setTimeScale(0.0f);  // the Next wait is in real time
  // Scaled time stands still here, so only a wait in real time can end. The first 7.1 seconds
  // cover that wait, and the next 3 leave time for the main menu to become the active scene.
  runSeconds(7.1f);
  runSeconds(3.0f);
  EXPECT_EQ(engine.scenes().active().name, "MainMenu") << "the way on after a mode's last level";
}

TEST_F(GameplayScene, TheGunOfferAfterTheSecondLevelIsWonByTheAdvertOrSkipped) {
  struct Case {
    const char* tap;
    bool subscribers;
    int gunTwo;
  };
  for (const Case c : {Case{"GunVideoBtn", true, 1}, Case{"GunVideoBtn", false, 1}, Case{"GunSkipBtn", true, 0}}) {
    // Gun 2 must be locked again for each case, since a win in an earlier case is saved and an
    // owned gun brings no offer.
    keys::GunUnlocked.set(2, 0);
    keys::SelectedGun.set(0);
    GameManager& gm = load(0, 1);
    ads->throughSubscribers = c.subscribers;
    killWaves(0);
    runSeconds(3.0f);
    ASSERT_TRUE(gm.unlockguns->activeSelf()) << c.tap;
    EXPECT_FALSE(find("ClaimGunBtn")->activeSelf()) << "the second level's gun is won by an advert";
    runSeconds(1.1f);  // the reward button listens a second after it shows
    find<Button>(c.tap)->press();
    engine.runFrame(kDt);
    EXPECT_EQ(keys::GunUnlocked.get(2), c.gunTwo) << c.tap;
    // A won gun also becomes the selected one: 2 * 1 is gun 2, while 2 * 0 leaves the selection at
    // gun 0, as set above.
    EXPECT_EQ(keys::SelectedGun.get(), 2 * c.gunTwo) << c.tap;
    EXPECT_FALSE(gm.unlockguns->activeSelf()) << c.tap;
    EXPECT_TRUE(gm.MissionCompPanel->activeSelf()) << c.tap;
  }
}

TEST_F(GameplayScene, TheGunOfferShowsTheRosterGunOfferedAfterTheLevel) {
  const GunRoster roster = loadGunRoster(gunRosterPath());
  for (int level = 0; level < 3; ++level) {
    GameManager& gm = load(0, level);
    gm.unlockguns->setActive(true);
    engine.runFrame(kDt);
    // Gun numbers run one ahead of level indices. Level index 0 is the first level and offers
    // Gun1, which is roster.guns[1] with offeredAfterLevel 1; roster entry 0 is not offered in
    // this loop.
    const std::string shown = "unlockguns/Gun" + std::to_string(level + 1);
    ASSERT_TRUE(find(shown) && find(shown)->activeInHierarchy()) << shown;
    EXPECT_EQ(find<Text>(shown + "/GunName")->text(), roster.guns[static_cast<size_t>(level) + 1].name);
    EXPECT_EQ(roster.guns[static_cast<size_t>(level) + 1].offeredAfterLevel, level + 1);
  }
}

TEST_F(GameplayScene, TheReviveAdvertAfterTheCountdownAddsAMinute) {
  auto provider = std::make_shared<gameplay_test::InstantAdProvider>();
  ads->setProvider(provider);
  GameManager& gm = load(0, 0);
  TimerController& timer = *TimerController::instance;
  // Half a second above 15, so the offer opens partway through the one-second run below, once the
  // clock has come down to 15.
  timer.GameTime = 15.5f;
  runSeconds(1.0f);
  ASSERT_TRUE(gm.RevivePanel->activeSelf());
  EXPECT_EQ(find<Text>("RevivePanel/Countdown")->text(), "6");
  engine.runFrames(static_cast<int>(7.2f / kDt), kDt);  // real seconds; the game crawls meanwhile
  EXPECT_FALSE(gm.RevivePanel->activeSelf());
  // 15 + 60 = 75. The tolerance of one second takes in what the clock loses while the game crawls
  // and after it returns to full speed.
  EXPECT_NEAR(timer.GameTime, 75.0f, 1.0f) << "15 s left when the offer opened, then a minute more";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace scene_test
