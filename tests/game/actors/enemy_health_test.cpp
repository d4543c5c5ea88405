// Enemy health and hit zones on the stand-in figures inside a small level: zone damage, the head
// zone, the head-shot bullet, one count per kill, the order of the kill report, and what a death
// leaves behind (popup, ragdoll, drop).
#include <glm/gtc/epsilon.hpp>

#include "engine/input/touch/touch_button.h"
#include "engine/platform/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builders.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_ai_controller.h"
#include "game/actors/ignore_head_shot.h"
#include "game/gameplay/gameplay_fixture.h"
#include "game/scenes/enemy_stand_ins.h"
#include "game/scenes/pickup_templates.h"

namespace actors_test {
namespace {

using namespace gameplay_test;

// Notes RequiredDeath at the moment the level controller shows its head-shot banner, which it does
// inside CountDead.
struct BannerProbe : Component {
  // Static, so tests read it without holding the component. SetUp puts it back to -1, which then
  // stands for "the banner was never shown".
  static inline int requiredDeathSeen = -1;
  void onEnable() override { requiredDeathSeen = GameManager::RequiredDeath; }
};

// Kills its target in the first update, as a shot would.
struct Marksman : Component {
  // The reference turns false once the figure is destroyed, so the gun can stay in the level for
  // the rest of the test without touching a dead target.
  Ref<EnemyDamageController> target;
  void update() override {
    if (target) target->DamageMain(100.0f);
  }
};

// The head-shot bullet: a kinematic trigger flying straight at a steady speed.
struct Flight : Component {
  Vec3 velocity{0};
  // Moves the transform directly in each physics step, since a kinematic body does not answer to
  // forces. At 10 units a second a bullet covers 3 units in about 0.3 s.
  void fixedUpdate() override { transform().setPosition(transform().position() + velocity * Time::deltaTime()); }
};

// Each test works on a live level built in SetUp. Most call the zones' messages and trigger
// handlers by hand, so the result can be checked at once, and run frames only where deferred work
// such as destruction or timers matters.
class EnemyHealthTest : public GameplayFixture {
 protected:
  void SetUp() override {
    engine.addSystem<PhysicsWorld>();
    GameplayFixture::SetUp();
    // Has to be filled before build(), which sets up the level these tests count kills in.
    tables.enemies = std::vector<int>(30, 10);  // the level goes on after a kill or two
    build();
    gm->HeadShotObj->addComponent<BannerProbe>();
    // These flags are static and outlive a test's level. A head-shot flag left set by one test
    // could turn the first kill of the next into a head shot, so both are cleared by hand.
    EnemyAIController::isPlayerDetected = false;
    EnemyDamageController::isHeadSot = false;
    BannerProbe::requiredDeathSeen = -1;
  }

  /// A stand-in soldier placed by hand, away from the waves, facing +X.
  EnemyDamageController& soldier(Vec3 at = {5, 0, 5}) {
    // A yaw of 90 degrees turns the forward axis from +Z to +X. Template 0 is the figure that
    // later tests look up as "SoldierOlive".
    GameObject& o = instantiate(soldierStandIns()[0], at, eulerToQuat({0, 90, 0}));
    return *o.getComponent<EnemyDamageController>();
  }
  static BodyPartsDamage& zone(EnemyDamageController& e, const char* name) {
    return *e.transform().find(name)->gameObject().getComponent<BodyPartsDamage>();
  }
  /// Something entering a zone's trigger; tagged "ActionBullet", it is the head-shot bullet.
  Collider& intruder(const std::string& tag) {
    // The tag doubles as the object's name. Tests hand the collider straight to onTriggerEnter, so
    // its position does not matter and no physics step is needed for the contact.
    GameObject& o = GameObject::create(tag);
    o.setTag(tag);
    return o.addComponent<SphereCollider>();
  }
};

TEST_F(EnemyHealthTest, ZonesDealFiftyTimesTheirMultiplierWhateverWasSentAndTheHeadIgnoresShots) {
  struct Case {
    const char* zone;
    float multiplier, sent, healthLost;
    bool alarm;
  };
  // The loss is 50 times the multiplier: 0.5 gives 25 though 1000 was sent, and 2.0 gives 100
  // though 0 was sent. The head row expects neither a loss nor an alarm.
  for (const Case c : {Case{"Body", 1.0f, 7.0f, 50.0f, true}, Case{"Body", 0.5f, 1000.0f, 25.0f, true},
                       Case{"Head", 2.0f, 1000.0f, 0.0f, false}, Case{"Body", 2.0f, 0.0f, 100.0f, true}}) {
    // The alarm is shared by all enemies. Without this reset, the body rows would leave it raised
    // and the head row could not show that it stays down.
    EnemyAIController::isPlayerDetected = false;
    EnemyDamageController& e = soldier();
    e.Health = 1000.0f;
    zone(e, c.zone).DamageMultiplayer = c.multiplier;
    zone(e, c.zone).gameObject().sendMessage("Damage", c.sent);
    EXPECT_FLOAT_EQ(e.Health, 1000.0f - c.healthLost) << c.zone << " x" << c.multiplier;
    EXPECT_EQ(EnemyAIController::isPlayerDetected, c.alarm) << c.zone << ": a survivable hit still raises the alarm";
    GameObject::destroy(e.gameObject());
  }
}

// A body shot takes 50 from the 100 health, so the first leaves 50 and the second reaches 0. The
// ragdoll is looked up by the template's own name, so a shared one would fail.
TEST_F(EnemyHealthTest, EveryStandInFallsToTwoBodyShotsAndLeavesItsOwnRagdoll) {
  std::vector<Prefab> templates = soldierStandIns();
  templates.push_back(zombieStandIn());
  for (const Prefab& t : templates) {
    EnemyDamageController& e = *instantiate(t, {0, 0, 8}).getComponent<EnemyDamageController>();
    GameObject& body = zone(e, "Body").gameObject();
    body.sendMessage("Damage", 1.0f);
    EXPECT_FALSE(e.dead()) << t.name;
    body.sendMessage("Damage", 1.0f);
    EXPECT_TRUE(e.dead()) << t.name;
    EXPECT_NE(GameObject::find(t.name + "Ragdoll"), nullptr) << t.name;
    // Lets the dead figure leave before the next template is placed on the same spot.
    engine.runFrame(kDt);
  }
}

TEST_F(EnemyHealthTest, OtherCollidersEnteringAZoneDealTenTimesItsMultiplierHeadIncluded) {
  EnemyDamageController& e = soldier();
  Collider& rock = intruder("Untagged");
  // A contact takes 10 times the multiplier. The head's 2.0 costs 20, then the body's 1.0 costs 10
  // more, which makes the 30 in the second check.
  zone(e, "Head").onTriggerEnter(rock);
  EXPECT_FLOAT_EQ(e.Health, 100.0f - 20.0f);
  zone(e, "Body").onTriggerEnter(rock);
  EXPECT_FLOAT_EQ(e.Health, 100.0f - 30.0f);
  EXPECT_FALSE(rock.gameObject().destroyRequested());
}

TEST_F(EnemyHealthTest, HealthReachingExactlyZeroKillsAndSeveralHitsInOneFrameCountOnce) {
  EnemyDamageController& e = soldier();
  GameObject& body = zone(e, "Body").gameObject();
  body.sendMessage("Damage", 1.0f);
  EXPECT_FALSE(e.dead());
  // The figure is still there until the frame ends, so the other seven hits reach an enemy that is
  // already dead. They must neither push its health below 0 nor count another kill.
  for (int ray = 0; ray < 8; ++ray) body.sendMessage("Damage", 1.0f);  // the first reaches exactly 0
  EXPECT_TRUE(e.dead());
  EXPECT_EQ(e.Health, 0.0f);
  EXPECT_EQ(gm->kills(), 1);
  EXPECT_EQ(GameManager::RequiredDeath, 1);
  engine.runFrame(kDt);
  EXPECT_EQ(GameObject::find(soldierStandIns()[0].name), nullptr) << "the figure goes at the end of the frame";
  EXPECT_EQ(gm->kills(), 1);
}

TEST_F(EnemyHealthTest, TheHeadShotBulletKillsThroughAnyZoneWithoutAPopup) {
  for (const char* through : {"Head", "Body"}) {
    // Both rounds share one level controller, so the counts are compared with their values at the
    // start of the round.
    const int kills = gm->kills(), headShots = gm->headShots();
    EnemyDamageController& e = soldier();
    e.Health = 499.0f;  // 500 kills, the zone's multiplier plays no part
    // With this multiplier an ordinary contact would take 0.1 and a shot 0.5, so a death here can
    // only come from the bullet's own fixed damage.
    zone(e, through).DamageMultiplayer = 0.01f;
    Collider& bullet = intruder("ActionBullet");
    // Slowed on purpose, so the check below can tell that the contact itself sets the time scale
    // back to 1.
    Time::setTimeScale(0.6f);
    zone(e, through).onTriggerEnter(bullet);
    EXPECT_TRUE(e.dead()) << through;
    EXPECT_EQ(gm->headShots(), headShots + 1) << through;
    EXPECT_EQ(gm->kills(), kills + 1) << through;
    EXPECT_FALSE(EnemyDamageController::isHeadSot) << through << ": cleared once counted";
    EXPECT_TRUE(bullet.gameObject().destroyRequested()) << through;
    EXPECT_EQ(Time::timeScale(), 1.0f) << through;
    EXPECT_EQ(GameObject::find("KillPopup"), nullptr) << through;
    engine.runFrame(kDt);
  }
}

TEST_F(EnemyHealthTest, AHeadShotBulletThatKillsNothingLeavesTheNextKillABodyKill) {
  struct Case {
    const char* what;
    float health;
    int contacts;
  };
  // Two ways to end a contact without a kill: at 100 health the first bullet kills and the second
  // meets a dead enemy, while 1000 health outlasts the 500 damage.
  for (const Case c : {Case{"touching both zones of one enemy", 100.0f, 2}, Case{"on an enemy that survives", 1000.0f, 1}}) {
    EnemyDamageController& target = soldier({0, 0, 5});
    target.Health = c.health;
    const char* zones[] = {"Head", "Body"};
    for (int i = 0; i < c.contacts; ++i) zone(target, zones[i]).onTriggerEnter(intruder("ActionBullet"));
    // Read after the contacts, so the head shot that the first case does score is not mistaken for
    // one scored by the next kill.
    const int headShots = gm->headShots();
    soldier({0, 0, 9}).DamageMain(100.0f);
    EXPECT_EQ(gm->headShots(), headShots) << c.what;
    EXPECT_NE(GameObject::find("KillPopup"), nullptr) << c.what;
    GameObject::destroy(target.gameObject());
    // Outlasts the one-second popup, which the next case would otherwise find and take for its
    // own.
    runSeconds(1.1f);
  }
}

TEST_F(EnemyHealthTest, TheHeadShotBulletGivesTheViewPlayerAndFireButtonBack) {
  GameObject& eye = GameObject::create("Eye");
  eye.setTag("MainCamera");
  Camera& camera = eye.addComponent<Camera>();
  // Camera, player control and fire button all start disabled, so each can be seen to come back on
  // the contact.
  camera.setEnabled(false);
  GameObject& player = GameObject::create("Rig");
  player.setTag("Player");
  playercontroller& control = player.addComponent<playercontroller>();
  control.setEnabled(false);
  GameObject& fire = GameObject::create("FireButton");
  fire.setTag("FireButton");
  TouchButton& button = fire.addComponent<TouchButton>();
  button.setEnabled(false);

  EnemyDamageController& e = soldier();
  e.Health = 5000.0f;  // survives, so its zone lives on to bring the button back
  zone(e, "Body").onTriggerEnter(intruder("ActionBullet"));
  EXPECT_TRUE(camera.enabled());
  EXPECT_TRUE(control.enabled());
  EXPECT_TRUE(button.enabled());
  fire.setActive(false);  // hidden while the fire input is spent
  // The button's return is timed from the contact: still hidden after 0.7 s, back by 0.9 s.
  runSeconds(0.7f);
  EXPECT_FALSE(fire.activeSelf());
  runSeconds(0.2f);
  EXPECT_TRUE(fire.activeSelf()) << "the button found at the contact returns though it was hidden";
}

TEST_F(EnemyHealthTest, AKillIsAddedToRequiredDeathBeforeItIsCounted) {
  const int before = GameManager::RequiredDeath;
  // The banner appears while the kill is being counted. Had RequiredDeath been raised only
  // afterwards, the probe would have noted the old value.
  soldier().HeadShot();
  EXPECT_EQ(BannerProbe::requiredDeathSeen, before + 1);
}

TEST_F(EnemyHealthTest, ABodyKillShowsThePopupUnderTheCanvasOverTheSpotForASecond) {
  GameObject& eye = GameObject::create("Eye");
  eye.setTag("MainCamera");
  eye.addComponent<Camera>();
  eye.transform().setPosition({3, 0, -6});  // the spot straight ahead, 10 m away
  Canvas& ui = createCanvas("Canvas");
  GameObject& canvas = ui.gameObject();
  canvas.setTag("CanvasToChild");
  EnemyDamageController& e = soldier({3, 0, 4});
  e.DamageMain(100.0f);
  EXPECT_EQ(gm->kills(), 1);
  EXPECT_EQ(gm->headShots(), 0);
  EXPECT_EQ(BannerProbe::requiredDeathSeen, -1) << "no head-shot banner: CountDead(false)";
  Transform* popup = canvas.transform().find("KillPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(popup->position(), Vec3(3, 0, 4), 1e-4f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(popup->eulerAngles(), Vec3(45, 0, 0), 1e-3f)));
  engine.runFrame(kDt);
  // Half the screen in pixels, divided by the canvas scale to get canvas units: 1920 x 1080 at a
  // scale of 1.5 would give (640, 360).
  const Vec2 middle = Vec2(Screen::width(), Screen::height()) / 2.0f / ui.scaleFactor();
  const Vec2 placed = popup->gameObject().getComponent<RectTransform>()->anchoredPosition();
  EXPECT_TRUE(glm::all(glm::epsilonEqual(placed, middle, 0.5f))) << placed.x << "," << placed.y;
  // Half a turn puts the spot behind the camera. Only the text is hidden then; the popup object
  // stays until its second is over.
  eye.transform().setRotation(eulerToQuat({0, 180, 0}));
  engine.runFrame(kDt);
  EXPECT_FALSE(popup->find("Text")->gameObject().activeSelf()) << "hidden while the spot is behind the view";
  runSeconds(1.0f);
  EXPECT_EQ(canvas.transform().childCount(), 0u);
}

TEST_F(EnemyHealthTest, ADeathLeavesARagdollPushedAlongTheFacingAndOneDrop) {
  EnemyDamageController& e = soldier({2, 0, 6});
  // Taken before the shot, because the figure and its transform are gone when the push is compared
  // with it.
  const Vec3 facing = e.transform().forward();
  GameObject::create("Gun").addComponent<Marksman>().target = e;
  engine.runFrame(kDt);  // killed in the frame's update, as shots do
  GameObject* body = GameObject::find("SoldierOliveRagdoll");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(glm::all(glm::epsilonEqual(body->transform().position(), Vec3(2, 0, 6), 1e-4f)));
  const std::vector<Rigidbody*> parts = body->getComponentsInChildren<Rigidbody>();
  ASSERT_EQ(parts.size(), 2u);
  engine.runFrame(kDt);  // the body's first physics step, the figure gone
  // Drops the vertical part, so gravity gained in the first physics step does not disturb the
  // comparison.
  const auto sideways = [](const Rigidbody* r) { return r->velocity() * Vec3(1, 0, 1); };
  const Vec3 push = sideways(parts[0]);
  EXPECT_GT(glm::length(push), 0.0f);
  // The push is an impulse of at most 2, so the speed is bounded by 2 over the mass: a part of
  // mass 4 may reach 0.5.
  EXPECT_LE(glm::length(push), 2.0f / parts[0]->mass + 1e-4f);
  // The cross product vanishes for parallel vectors of either sign. It also vanishes for a zero
  // push, which is why the length is checked first.
  EXPECT_LT(glm::length(glm::cross(push, facing)), 1e-4f) << "pushed along the enemy's forward, or against it";
  EXPECT_TRUE(glm::all(glm::epsilonEqual(sideways(parts[1]), push, 1e-4f))) << "one draw for the whole body";

  std::vector<GameObject*> dropped;
  for (const Prefab& drop : enemyDrops())
    if (GameObject* o = GameObject::find(drop.name)) dropped.push_back(o);
  ASSERT_EQ(dropped.size(), 1u);
  GameObject& item = *dropped[0];
  // Copied, because the name is still needed for the lookup after the item itself has been
  // destroyed.
  const std::string itemName = item.name();
  EXPECT_TRUE(glm::all(glm::epsilonEqual(item.transform().position(), Vec3(2, 0.5f, 6), 1e-4f)));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(item.transform().eulerAngles(), Vec3(0), 1e-3f)));

  // The ragdoll is gone after 3.1 s while the drop remains; 7 s later, at about 10.1 s, the drop
  // has gone too.
  runSeconds(3.1f);
  EXPECT_EQ(GameObject::find("SoldierOliveRagdoll"), nullptr);
  EXPECT_NE(GameObject::find(itemName), nullptr);
  runSeconds(7.0f);
  EXPECT_EQ(GameObject::find(itemName), nullptr);
}

TEST_F(EnemyHealthTest, AnEnemyWithNothingToDropStillDies) {
  EnemyDamageController& e = soldier();
  e.RewardSpawnOnDeath.clear();
  e.DamageMain(100.0f);
  EXPECT_TRUE(e.dead());
  for (const Prefab& drop : enemyDrops()) EXPECT_EQ(GameObject::find(drop.name), nullptr) << drop.name;
}

TEST_F(EnemyHealthTest, AFlyingHeadShotBulletKillsUnlessAnIgnoreHeadShotTriggerStandsInTheWay) {
  for (const bool wall : {false, true}) {
    const int headShots = gm->headShots();
    EnemyDamageController& e = soldier({0, 0, 20});
    GameObject& bullet = GameObject::create("Bullet");
    bullet.setTag("ActionBullet");
    // The bullet starts 3 units before the cover and 6 before the soldier, at head height, so one
    // second at 10 units a second is enough to reach either.
    bullet.transform().setPosition({0, 1.8f, 14});
    bullet.addComponent<SphereCollider>().isTrigger = true;
    bullet.transform().setLocalScale(Vec3(0.1f));
    bullet.addComponent<Rigidbody>().isKinematic = true;
    bullet.addComponent<Flight>().velocity = {0, 0, 10};
    GameObject& cover = GameObject::create("Cover");
    cover.transform().setPosition({0, 1.8f, 17});
    // The cover is a trigger in both rounds. The first round thus shows that a plain trigger lets
    // the bullet through and that IgnoreHeadShot is what stops it.
    cover.addComponent<BoxCollider>().isTrigger = true;
    if (wall) cover.addComponent<IgnoreHeadShot>();
    runSeconds(1.0f);
    EXPECT_EQ(GameObject::find("Bullet"), nullptr) << (wall ? "swallowed" : "spent on the head");
    EXPECT_EQ(gm->headShots(), headShots + (wall ? 0 : 1)) << wall;
    EXPECT_EQ(GameObject::find("SoldierOlive") != nullptr, wall) << wall;
    GameObject::destroy(cover);
    // Only the round with the wall leaves the soldier alive; in the other one `e` already refers
    // to a destroyed figure and must not be used.
    if (wall) GameObject::destroy(e.gameObject());
    engine.runFrame(kDt);
  }
}

TEST_F(EnemyHealthTest, IgnoreHeadShotSwallowsOnlyTheHeadShotBullet) {
  // Both contacts are made by hand on the same wall, so the tag is the only difference between the
  // intruder that goes and the one that stays.
  IgnoreHeadShot& wall = GameObject::create("Wall").addComponent<IgnoreHeadShot>();
  Collider& bullet = intruder("ActionBullet");
  Collider& rock = intruder("Untagged");
  wall.onTriggerEnter(rock);
  wall.onTriggerEnter(bullet);
  EXPECT_TRUE(bullet.gameObject().destroyRequested());
  EXPECT_FALSE(rock.gameObject().destroyRequested());
}

}  // namespace
}  // namespace actors_test
