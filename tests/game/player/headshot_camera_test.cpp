// The head-shot bullet camera, from the shot to the restore: what it freezes and switches off, the
// slow motion, the bullet and its camera, the landing on a hit zone and the 4 s fallback after a
// miss; a bullet sent where the spread ray struck; one sequence at a time; a restore after its
// objects went; and a head with head shots off.
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/input/touch/touch_button.h"
#include "engine/render/camera.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_ai_controller.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/actors/ignore_head_shot.h"
#include "game/core/game_layers.h"
#include "game/core/saved_keys.h"
#include "game/gameplay/game_manager.h"
#include "game/player/raycastfire.h"
#include "game/scenes/enemy_stand_ins.h"
#include "game/scenes/impact_templates.h"
#include "player_fixture.h"

namespace player_test {
namespace {

constexpr float kEnemyDistance = 6.0f;
constexpr float kHeadHeight = 1.78f;  // the stand-ins' head above their feet

class HeadShotCameraTest : public PlayerTest {
 protected:
  raycastfire* shots = nullptr;
  Camera* view = nullptr;
  Camera* gunView = nullptr;
  GameManager* manager = nullptr;
  TouchButton* fireButton = nullptr;

  void SetUp() override {
    floor();
    spawn({0, 0, 0});
    view = &eye->gameObject().addComponent<Camera>();
    gunView = &GameObject::create("GunCamera", eye).addComponent<Camera>();
    gunView->setDepth(1);
    shots = &eye->gameObject().addComponent<raycastfire>();
    fitShots(*shots);
    shots->inaccuracy = 0.0f;
    GameObject& fire = GameObject::create("FireBtn");
    fire.setTag("FireButton");
    fireButton = &fire.addComponent<TouchButton>();
    shots->FireButton = fire;
    manager = &GameObject::create("GameManager").addComponent<GameManager>();  // stores "AutoShoot" 1
    GameManager::HeadShotVisual = false;
    step();
  }

  /// A stand-in soldier straight ahead whose head is level with the view, with the parts a head
  /// shot freezes.
  EnemyDamageController& enemy(float distance = kEnemyDistance) {
    const Vec3 feet{eye->position().x, eye->position().y - kHeadHeight, eye->position().z + distance};
    GameObject& root = instantiate(soldierStandIns()[0], feet, Quat(1, 0, 0, 0));
    root.addComponent<Animator>();
    root.addComponent<EnemyAIController>();
    step();
    return *root.getComponent<EnemyDamageController>();
  }

  static GameObject& head(EnemyDamageController& e) { return e.transform().find("Head")->gameObject(); }

  /// Runs frames until `seconds` of game time have passed, whatever the time scale does meanwhile.
  void runGameSeconds(float seconds) {
    for (float passed = 0.0f; passed < seconds - 1e-4f;) {
      passed += kDt * Time::timeScale();
      step();
    }
  }

  void expectFrozen(EnemyDamageController& e) {
    EXPECT_FLOAT_EQ(Time::timeScale(), raycastfire::kSlowMotion);
    EXPECT_FALSE(capsule->enabled());
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(view->enabled());
    EXPECT_FALSE(gunView->enabled());
    EXPECT_FALSE(fireButton->enabled());
    EXPECT_FALSE(e.getComponent<Animator>()->enabled());
    EXPECT_FALSE(e.getComponent<EnemyAIController>()->enabled());
    EXPECT_EQ(keys::AutoShoot.get(), 0);
    EXPECT_TRUE(shots->bulletCameraRunning());
  }

  void expectRestored() {
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(capsule->enabled());
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(view->enabled());
    EXPECT_TRUE(gunView->enabled());
    EXPECT_TRUE(fireButton->enabled());
    EXPECT_EQ(GameObject::findWithTag("ActionBullet"), nullptr);
    EXPECT_EQ(keys::AutoShoot.get(), 0) << "automatic fire stays off for the rest of the level";
    EXPECT_FALSE(shots->bulletCameraRunning());
  }
};

TEST_F(HeadShotCameraTest, ABulletThatLandsKillsAsAHeadShotAndTheFallbackRestoresTheRest) {
  EnemyDamageController& e = enemy();
  Ref<EnemyDamageController> alive = e;
  ASSERT_EQ(keys::AutoShoot.get(), 1);
  shots->fire();

  expectFrozen(e);
  EXPECT_TRUE(raycastfire::AlreadyAutoShoot);
  EXPECT_TRUE(GameManager::HeadShotVisual);
  EXPECT_EQ(head(e).layer(), layers::kHeadShotNow) << "the fallback puts the head back at once";
  GameObject* bullet = GameObject::findWithTag("ActionBullet");
  ASSERT_NE(bullet, nullptr);
  auto* bulletView = bullet->getComponentInChildren<Camera>();
  ASSERT_NE(bulletView, nullptr);
  EXPECT_TRUE(bulletView->enabled());
  EXPECT_GT(bulletView->depth(), gunView->depth()) << "the bullet's camera is what the player sees";
  EXPECT_FALSE(bullet->getComponent<Rigidbody>()->useGravity);

  // 8 units a second of game time (400 x the 0.02 s frame): the head, 6 units off, within a second.
  runGameSeconds(1.0f);
  EXPECT_FALSE(alive) << "the bullet reached the head";
  EXPECT_EQ(GameObject::findWithTag("ActionBullet"), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(view->enabled());
  step();
  EXPECT_TRUE(gunView->enabled()) << "the arms come back with the view";
  EXPECT_FALSE(capsule->enabled()) << "the capsule waits for the fallback";
  EXPECT_TRUE(shots->bulletCameraRunning());

  runGameSeconds(raycastfire::kRestoreSeconds - 1.0f);
  expectRestored();
}

TEST_F(HeadShotCameraTest, ABulletThatMissesIsUndoneAfterFourSecondsAndTheEnemyMovesAgain) {
  EnemyDamageController& e = enemy();
  GameObject& screen = box("Screen", {0, eye->position().y, kEnemyDistance / 2}, {4, 4, 0.2f}, true).gameObject();
  screen.setLayer(Layers::nameToLayer("Ignore Raycast"));  // shots pass it, the bullet does not
  screen.addComponent<IgnoreHeadShot>();
  step();
  shots->fire();
  runGameSeconds(raycastfire::kRestoreSeconds - 0.1f);
  expectFrozen(e);
  EXPECT_EQ(GameObject::findWithTag("ActionBullet"), nullptr) << "swallowed on the way";

  runGameSeconds(0.2f);
  expectRestored();
  EXPECT_GT(e.Health, 0.0f);
  EXPECT_TRUE(e.getComponent<Animator>()->enabled());
  EXPECT_TRUE(e.getComponent<EnemyAIController>()->enabled());
}

TEST_F(HeadShotCameraTest, TheBulletFliesAtTheHeadTheSpreadRayHitNotDownTheView) {
  EnemyDamageController& e = enemy();
  e.Health = 1e6f;  // body hits on the way do not end it
  e.transform().setPosition(e.transform().position() + Vec3(0.5f, 0, 0));  // the view's axis passes the head
  step();
  shots->inaccuracy = 0.15f;
  for (int tries = 0; tries < 500 && !shots->bulletCameraRunning(); ++tries) shots->fire();
  ASSERT_TRUE(shots->bulletCameraRunning()) << "no spread ray found the head";
  runGameSeconds(1.5f);
  EXPECT_EQ(GameObject::findWithTag("ActionBullet"), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the bullet landed before the fallback";
}

TEST_F(HeadShotCameraTest, NoSecondHeadShotStartsUntilTheFirstIsRestored) {
  enemy();
  shots->fire();
  runGameSeconds(1.0f);  // landed: the player may fire again
  ASSERT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EnemyDamageController& second = enemy(kEnemyDistance + 2.0f);
  shots->fire();
  EXPECT_EQ(GameObject::findWithTag("ActionBullet"), nullptr);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(view->enabled());
  EXPECT_TRUE(second.getComponent<EnemyAIController>()->enabled());

  runGameSeconds(raycastfire::kRestoreSeconds);
  expectRestored();
  shots->fire();
  EXPECT_NE(GameObject::findWithTag("ActionBullet"), nullptr) << "once restored, a head shot starts again";
}

TEST_F(HeadShotCameraTest, TheRestoreCopesWithTheButtonAndTheEnemyGone) {
  EnemyDamageController& e = enemy();
  shots->fire();
  GameObject::destroy(fireButton->gameObject());
  GameObject::destroy(e.gameObject());
  GameObject::destroy(*GameObject::findWithTag("ActionBullet"));
  runGameSeconds(raycastfire::kRestoreSeconds + 0.1f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(capsule->enabled());
  EXPECT_TRUE(view->enabled());
  EXPECT_FALSE(shots->bulletCameraRunning());
}

TEST_F(HeadShotCameraTest, WithHeadShotsOffAHeadHearsTheDamageThenFiftyAndNothingElse) {
  EnemyDamageController& e = enemy();
  auto& heard = e.gameObject().addComponent<DamageLog>();
  manager->CanHeadShot = false;
  shots->damage = 30.0f;
  shots->fire();
  EXPECT_EQ(heard.amounts, (std::vector<float>{30.0f, raycastfire::kFollowUpDamage}));
  EXPECT_TRUE(head(e).transform().children().empty()) << "no impact on a head";
  EXPECT_EQ(GameObject::findWithTag("ActionBullet"), nullptr);
  EXPECT_TRUE(view->enabled());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(keys::AutoShoot.get(), 1);
  EXPECT_FALSE(shots->bulletCameraRunning());
}

}  // namespace
}  // namespace player_test
