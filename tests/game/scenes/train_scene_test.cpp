// The "TrainMission" scene as it is built and wired: its sounds follow the two switches, the camera
// views switch the train's interior and light groups, each level pulls its own wagons, the chosen
// gun rides in the cab and shoots with its record's ratings, the walkers pace their platforms and
// the raiders fight the rider.
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/audio/game_play_sound.h"
#include "game/cameras/camera_chaing.h"
#include "game/secondary/guns_selection.h"
#include "game/train/gun_data.h"
#include "game/train/objectives_panel.h"
#include "game/train/train_gun.h"
#include "game/train/train_mission.h"
#include "scene_fixture.h"

namespace scene_test {
namespace {

// Tests call open() to build a level and then, where the train has to move, ride(). The order
// matters, because ride() uses the panel and mission instances that the loaded scene provides.
class TrainScene : public GameplaySceneFixture {
 protected:
  // The chosen gun and the time scale are static state that outlives this fixture's engine, so a
  // later test would inherit them if they were not put back here.
  void TearDown() override {
    GunsSelection::currentGun = 0;
    Time::setTimeScale(1.0f);
    GameplaySceneFixture::TearDown();
  }
  // Levels count from 0. The key is stored before the load so that the scene is built for that
  // level; the 0.1 s afterwards is five frames of 0.02 s.
  void open(int level) {
    keys::Level_No.set(level);
    engine.scenes().load("TrainMission");
    runSeconds(0.1f);
  }
  /// Confirms the briefing, takes away what would stop the train and lets it run `seconds`.
  void ride(float seconds) {
    for (GameObject* o : engine.objects())
      if (o->name().starts_with("TrainIndicator") || o->name().starts_with("Blockade") || o->name() == "RaidersWarning")
        GameObject::destroy(*o);
    // The briefing is confirmed before the departure, and only then does the time given to the
    // caller start to run.
    ObjectivePanelController::instance->OK();
    TrainMission::instance->Depart();
    runSeconds(seconds);
  }
  bool playing(const std::string& path) { return find<AudioSource>(path)->isPlaying(); }
};

TEST_F(TrainScene, TheSoundsFollowTheSwitches) {
  for (int on : {1, 0}) {
    SCOPED_TRACE(on);
    keys::Music.set(on);
    keys::Sound.set(on);
    // Both sliders stay above zero in both passes, so silence in the second pass comes from the
    // switches and not from the volume.
    keys::musicSlider.set(0.6f);
    keys::soundSlider.set(0.5f);
    open(0);
    EXPECT_EQ(find<GamePlaySound>("TrainSounds")->music->isPlaying(), on == 1) << "the level's music";
    EXPECT_EQ(playing("Train/EngineSound"), on == 1) << "the engine's rumble";
    EXPECT_EQ(playing("Train/Horn"), on == 1) << "the horn sounds with the briefing";
    // Failing the level must stop the music in both passes, while the jingle that follows still
    // obeys the switch.
    TrainMission::instance->Blocked();
    EXPECT_FALSE(find<GamePlaySound>("TrainSounds")->music->isPlaying());
    EXPECT_EQ(find<GamePlaySound>("TrainSounds")->levelFailed->isPlaying(), on == 1) << "the failure jingle";
  }
}

TEST_F(TrainScene, TheViewsSwitchTheInteriorAndTheLightGroups) {
  keys::Mode_no.set(kTrainModeNo);
  open(0);
  auto& views = *find<CameraChaing>("Train");
  // View 0 comes last on purpose: views 1 and 2 have switched the interior off by then, so the
  // case shows that it is switched on again.
  const struct {
    int view;
    bool interior, inside, outside;
  } cases[] = {{1, false, false, true}, {2, false, false, true}, {0, true, true, false}};
  for (const auto& c : cases) {
    views.CameraSwitching(c.view);
    EXPECT_EQ(find("Train/Locomotive/CabInterior")->activeSelf(), c.interior) << c.view;
    EXPECT_EQ(find("Train/Locomotive/InteriorLights")->activeSelf(), c.inside) << c.view;
    EXPECT_EQ(find("Train/Locomotive/ExteriorLights")->activeSelf(), c.outside) << c.view;
    EXPECT_TRUE(views.cameraTargets[static_cast<size_t>(c.view)]->activeSelf());
  }
}

TEST_F(TrainScene, EachLevelPullsItsOwnWagons) {
  for (const auto& [level, wagons] : {std::pair{0, 1}, std::pair{4, 2}, std::pair{9, 3}}) {
    open(level);
    int pulled = 0;
    // A wagon the level does not pull is not found, and each comparison adds 0 or 1. Level index 4
    // should find Wagon1 and Wagon2 but not Wagon3, which gives 2.
    for (int w = 1; w <= 3; ++w) pulled += find("Train/Wagon" + std::to_string(w)) != nullptr;
    EXPECT_EQ(pulled, wagons) << "level " << level + 1;
  }
}

TEST_F(TrainScene, TheChosenGunRidesInTheCabAndShootsWithItsRatings) {
  const auto& guns = gunsDataAssets();
  ASSERT_GT(guns.size(), 2u);
  // The gun records are shared through gunsDataAssets(), so any earlier choice is cleared first
  // and exactly one gun is left selected.
  for (auto& g : guns) g->Selected = false;
  guns[2]->Selected = true;
  GunsSelection::currentGun = 2;
  open(0);
  GameObject* model = find("Train/Player/CabView/GunHolder/" + guns[2]->Name + " Gameplay");
  ASSERT_NE(model, nullptr) << "the chosen gun's model in the cab";
  // The expected damage goes through the same fromRecord() conversion, so the test follows the gun
  // data instead of a fixed number.
  TrainGun expected;
  expected.fromRecord(*guns[2]);
  EXPECT_FLOAT_EQ(find<TrainGun>("Train/Player/CabView")->damage, expected.damage);
  const Vec3 before = model->transform().position();
  ride(2.0f);
  EXPECT_GT(model->transform().position().z - before.z, 10.0f) << "it rides along";
  // Hands the choice back to the first gun, because the shared records outlive this test. TearDown
  // resets only the index.
  guns[2]->Selected = false;
  guns[0]->Selected = true;
}

TEST_F(TrainScene, WalkersPaceThePlatformsAndRaidersFightTheRider) {
  open(2);  // two raiders, 110 and 140 m down the line
  GameObject* walker = find("Level3/StationPlatform/StationPlatformWalker0");
  ASSERT_NE(walker, nullptr);
  // A copy of the starting place, taken before the ride, since the transform will have moved on by
  // the time the two are compared.
  const Vec3 from = walker->transform().position();
  TrainCrew* crew = find<TrainCrew>("Train/Player");
  ride(20.0f);
  EXPECT_GT(glm::distance(walker->transform().position(), from), 1.0f) << "the walker walks its points";
  EXPECT_LT(crew->hitPoints, 100.0f) << "the raiders shot at the rider";
}

TEST_F(TrainScene, TheRidersGunDownsARaider) {
  open(2);
  ride(0.5f);
  // A handle: the fallen raider's object goes away a while after its death.
  const Ref<EnemyDamageController> raider = find<EnemyDamageController>("Level3/Raiders/Raider0");
  ASSERT_TRUE(raider);
  auto& gun = *find<TrainGun>("Train/Player/CabView");
  // At most 40 tries of one frame each, 0.8 s in all, so a gun that never hits ends the loop and
  // fails the check below. The handle is tested before dead() because the object may be gone
  // already.
  for (int shot = 0; shot < 40 && raider && !raider->dead(); ++shot) {
    const Vec3 chest = raider->transform().position() + Vec3{0.0f, 1.3f, 0.0f};
    // The aim is worked out anew for each shot, as the gun rides on a moving train. The target is
    // 1.3 above the raider's origin.
    gun.transform().setRotation(lookRotation(glm::normalize(chest - gun.transform().position())));
    gun.fire();
    runSeconds(kDt);
  }
  // A raider already removed counts as downed, just like one that is dead but still in the scene.
  EXPECT_TRUE(!raider || raider->dead());
}

}  // namespace
}  // namespace scene_test
