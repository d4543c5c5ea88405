// Whole-game flows of the player, headless, through the input layer only: the player walks, runs,
// jumps, crouches and climbs by the virtual axes and the HUD's buttons, switches guns, fires at the
// stand-in enemies, reloads and throws a grenade; a hazard wears its health down to the revive
// offer; and level one of every map is won by aiming the look axes and pulling the trigger. The
// test only sets the scene up (prefs, where the player stands, the hazard) and reads the state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/driver/driver.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "flows/app_flow.h"
#include "game/bot/level_bot.h"
#include "game/core/game_app.h"
#include "game/core/game_modes.h"
#include "game/player/playercontroller.h"
#include "game/player/weaponselector.h"
#include "game/scenes/map_layout.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::GameApp;

/// What the player's body showed at the end of one frame, and the controls held in it.
struct Sample {
  Vec3 feet{0.0f};
  bool grounded = false;
  float eye = 0.0f;  // eye height over the feet
  bool crouched = false;
  bool climbing = false;
  bool gunShown = false;
  float vertical = 0.0f;
  bool jump = false;
  float health = 0.0f;
  bool reviveOffered = false;
  bool hitMarker = false;
};

/// Records a Sample every frame once the player is in the scene.
class Watch : public engine::EngineSystem {
 public:
  std::vector<Sample> samples;

  void lateFrame(float) override {
    GameObject* player = GameObject::findWithTag("Player");
    auto* body = player ? player->getComponent<game::playercontroller>() : nullptr;
    if (!body || !player->activeInHierarchy()) return;
    Sample s;
    s.feet = player->transform().position();
    s.grounded = player->getComponent<engine::CharacterController>()->isGrounded();
    s.eye = body->recoilCamera ? body->recoilCamera->localPosition().y : 0.0f;
    s.crouched = body->crouched();
    s.climbing = body->climbladder && !s.grounded;
    if (auto* inventory = player->getComponent<game::weaponselector>())
      for (const auto& gun : inventory->GamePlayGuns) s.gunShown |= gun && gun->gameObject().activeSelf();
    s.vertical = engine::Input::getAxisRaw("Vertical");
    s.jump = engine::Input::getButton("Jump");
    s.health = body->hitpoints;
    s.reviveOffered = shown("RevivePanel");
    s.hitMarker = shown("BodyHitMarker") || shown("HeadHitMarker");
    samples.push_back(s);
  }

 private:
  static bool shown(const char* name) {
    GameObject* o = engine::findObjectByPath(engine::Engine::current(), name);
    return o && o->activeInHierarchy();
  }
};

/// Hurts the player while it stands inside: the stand-in for a fire or a gas cloud.
class Hazard : public engine::Component {
 public:
  float damagePerSecond = 40.0f;
  void onTriggerStay(engine::Collider& other) override {
    if (auto* body = other.gameObject().getComponent<game::playercontroller>())
      body->Damage(damagePerSecond * engine::Time::fixedDeltaTime());
  }
};

/// Runs `setUp` once the first scene is awake, before its first frame: scene setup, not play.
class SceneSetUp : public engine::EngineSystem {
 public:
  explicit SceneSetUp(std::function<void(GameObject& player)> setUp) : setUp_(std::move(setUp)) {}
  void sceneActivated() override {
    GameObject* player = GameObject::findWithTag("Player");
    if (setUp_ && player) std::exchange(setUp_, nullptr)(*player);
  }

 private:
  std::function<void(GameObject&)> setUp_;
};

float horizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z)); }

/// The ground covered in the frames whose forward stick held `vertical`.
float distanceWalkedAt(const std::vector<Sample>& trace, float vertical) {
  float covered = 0.0f;
  for (size_t i = 1; i < trace.size(); ++i)
    if (trace[i].vertical == vertical) covered += horizontalDistance(trace[i].feet, trace[i - 1].feet);
  return covered;
}

class PlayerFlow : public AppFlow {
 protected:
  /// The gameplay scene on map `mode`.
  game::GameApp& makeApp(int mode = 0) {
    launch("Gameplay");
    app->engine().prefs().setInt("ModeSelected", mode);
    return *app;
  }
};

TEST_F(PlayerFlow, WalksRunsJumpsAndCrouchesByTheControls) {
  makeApp();
  auto& watch = app->engine().addSystem<Watch>();
  EXPECT_EQ(drive(R"(
wait 2s
axis Vertical 0.5 1s
wait 0.5s
axis Vertical 1 1s
wait 0.5s
press JumpBtn 0.1s
wait 1.5s
tap CrouchBtn
wait 1.5s
quit
)"),
            game::kExitOk)
      << app->error();
  const std::vector<Sample>& trace = watch.samples;
  ASSERT_FALSE(trace.empty());
  const float walked = distanceWalkedAt(trace, 0.5f), ran = distanceWalkedAt(trace, 1.0f);
  EXPECT_NEAR(walked, 4.0f, 0.6f) << "a second at walking speed";
  EXPECT_NEAR(ran, 8.0f, 1.0f) << "a second at running speed";

  const auto jumped = std::find_if(trace.begin(), trace.end(), [](const Sample& s) { return s.jump; });
  ASSERT_NE(jumped, trace.end());
  ASSERT_NE(jumped, trace.begin());
  const float floor = std::prev(jumped)->feet.y;
  const auto apex = std::max_element(jumped, trace.end(), [](const Sample& a, const Sample& b) { return a.feet.y < b.feet.y; });
  EXPECT_NEAR(apex->feet.y - floor, 1.0f, 0.15f) << "a jump rises about a metre";
  EXPECT_FALSE(apex->grounded);
  const auto landed = std::find_if(apex, trace.end(), [](const Sample& s) { return s.grounded; });
  ASSERT_NE(landed, trace.end()) << "and lands";
  EXPECT_NEAR(landed->feet.y, floor, 0.02f);
  EXPECT_FALSE(landed->crouched);
  EXPECT_NEAR(landed->eye, 1.75f, 0.02f);

  EXPECT_TRUE(trace.back().crouched);
  EXPECT_NEAR(trace.back().eye, 0.9f, 0.02f) << "the crouch lowers the eye";
}

TEST_F(PlayerFlow, ClimbsTheWarehouseLadderWithTheGunPutAway) {
  makeApp(0);
  const game::MapLayout map = game::loadMapLayout(game::mapLayoutPath(0), "SHIPYARD");
  ASSERT_FALSE(map.ladders.empty());
  const game::LadderLayout ladder = map.ladders.front();
  app->engine().addSystem<SceneSetUp>([&](GameObject& player) {
    const engine::Quat facing = engine::eulerToQuat({0.0f, ladder.yaw, 0.0f});
    player.transform().setPositionAndRotation(ladder.position - facing * engine::kForward * 2.0f, facing);
  });
  auto& watch = app->engine().addSystem<Watch>();
  EXPECT_EQ(drive(R"(
wait 1.5s
axis Vertical 0.5
wait 0.7s
press JumpBtn 0.1s
wait 6.5s
axis Vertical 0
wait 1s
quit
)"),
            game::kExitOk)
      << app->error();
  const std::vector<Sample>& trace = watch.samples;
  ASSERT_FALSE(trace.empty());
  const auto climbStart = std::find_if(trace.begin(), trace.end(), [](const Sample& s) { return s.climbing; });
  ASSERT_NE(climbStart, trace.end()) << "the jump puts the player on the rungs";
  int climbFrames = 0;
  for (auto s = climbStart; s != trace.end() && s->climbing; ++s)
    if (++climbFrames > 15) {
      EXPECT_FALSE(s->gunShown) << "the gun is away " << climbFrames << " frames into the climb";
    }
  EXPECT_GT(climbFrames * 0.02f, ladder.height / 2.0f * 0.9f) << "a climb at two units a second";
  EXPECT_TRUE(trace.back().grounded);
  EXPECT_NEAR(trace.back().feet.y, ladder.height, 0.1f) << "standing on the roof";
  EXPECT_TRUE(trace.back().gunShown) << "the gun comes back after the climb";
}

TEST_F(PlayerFlow, NextAndPreviousShowTheChosenGunsRounds) {
  makeApp();
  EXPECT_EQ(drive(R"(
wait 1s
expect-text ammotext "12 / 96"
tap NextGunBtn
wait 0.3s
expect-text ammotext "12 / 96"
wait 0.3s
expect-text ammotext "30 / 240"
tap NextGunBtn
wait 0.6s
expect-text ammotext "6 / 48"
tap PrevGunBtn
wait 0.6s
expect-text ammotext "30 / 240"
tap PrevGunBtn
wait 0.6s
tap PrevGunBtn
wait 0.6s
expect-text ammotext "1 / 10"
quit
)"),
            game::kExitOk)
      << app->error();
}

TEST_F(PlayerFlow, ThePistolsShotsHitAnEnemyAndKillIt) {
  makeApp();
  auto& bot = app->engine().addSystem<game::LevelBot>(app->engine(), 1);
  bot.tapsPanels = false;
  bot.stopAfterKills = 1;
  auto& watch = app->engine().addSystem<Watch>();
  EXPECT_EQ(drive(R"(
wait-active TimerObject 3s
expect-text BodyCountsText 00/03
wait 20s
expect-text BodyCountsText 01/03
quit
)"),
            game::kExitOk)
      << app->error();
  EXPECT_TRUE(std::any_of(watch.samples.begin(), watch.samples.end(), [](const Sample& s) { return s.hitMarker; }))
      << "a hit marker flashed";
}

// Reloading drops the rounds left in the magazine; an empty magazine reloads by itself.
TEST_F(PlayerFlow, ThePistolReloadsByTheButtonAndByItselfWhenEmpty) {
  makeApp();
  EXPECT_EQ(drive(R"(
wait 2s
expect-text ammotext "12 / 96"
hold Fire1 0.5s
expect-text ammotext "10 / 96"
wait 0.5s
press ReloadBtn 0.1s
wait 1.5s
expect-text ammotext "12 / 84"
hold Fire1 3.5s
expect-text ammotext "0 / 84"
wait 1.5s
expect-text ammotext "12 / 72"
quit
)"),
            game::kExitOk)
      << app->error();
}

TEST_F(PlayerFlow, AGrenadeIsThrownAndExplodes) {
  makeApp();
  EXPECT_EQ(drive(R"(
wait 2s
expect-text grenadetext 10
tap GrenadeBtn
wait-active Grenade 2s
expect-text grenadetext 9
wait-active Explosion 3s
wait-inactive Grenade 0.1s
wait-inactive Explosion 6s
quit
)"),
            game::kExitOk)
      << app->error();
}

TEST_F(PlayerFlow, AHazardWearsHealthDownToTheReviveOfferAndDecliningFailsTheLevel) {
  makeApp();
  app->engine().addSystem<SceneSetUp>([](GameObject& player) {
    GameObject& fire = GameObject::create("Hazard");
    fire.transform().setPosition(player.transform().position() + player.transform().forward() * 4.0f);
    auto& volume = fire.addComponent<engine::BoxCollider>();
    volume.isTrigger = true;
    volume.size = {3.0f, 4.0f, 3.0f};
    fire.addComponent<Hazard>();
  });
  auto& watch = app->engine().addSystem<Watch>();
  EXPECT_EQ(drive(R"(
wait 1s
expect-text healthtext 100
axis Vertical 0.5 0.9s
wait-active RevivePanel 5s
expect-text-contains TimerText 01:
tap ReviveCloseBtn
wait-inactive RevivePanel 1s
wait-active MissionFailPanel 10s
expect-text-contains TimerText 01:
quit
)"),
            game::kExitOk)
      << app->error();
  const auto offered = std::find_if(watch.samples.begin(), watch.samples.end(), [](const Sample& s) { return s.reviveOffered; });
  ASSERT_NE(offered, watch.samples.end());
  ASSERT_NE(offered, watch.samples.begin());
  EXPECT_LE(offered->health, 15.0f);
  EXPECT_GT(std::prev(offered)->health, 15.0f) << "the offer opens as health reaches 15";
  EXPECT_LE(watch.samples.back().health, 0.0f);
}

// Level one of every map, won by aiming and firing: the bot turns to find the enemies, and walks
// toward them when none is in sight.
TEST_F(PlayerFlow, AimingAndFiringWinsLevelOne) {
  for (int mode = 0; mode < game::kModeCount; ++mode) {
    SCOPED_TRACE(game::kModeTitles[mode]);
    makeApp(mode);
    auto& bot = app->engine().addSystem<game::LevelBot>(app->engine(), 1);
    bot.tapsPanels = false;  // the script checks the offer before anything is tapped
    EXPECT_EQ(drive(R"(
wait-active TimerObject 3s
expect-text BodyCountsText 00/03
wait-active unlockguns 80s
expect-text BodyCountsText 03/03
quit
)"),
              game::kExitOk)
        << app->error();
    EXPECT_EQ(bot.report().levelsWon, 1);
  }
}

}  // namespace
