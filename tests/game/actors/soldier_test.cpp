// The enemy soldiers inside a small level: detection and range boundaries, the sight ray, burst
// timing, the alarm flag, the soldier's bullets, and what every soldier template carries.
#include "engine/animation/animator.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_ai_controller.h"
#include "game/actors/enemy_bullet.h"
#include "game/gameplay/gameplay_fixture.h"
#include "game/scenes/soldier_templates.h"

namespace actors_test {
namespace {

using namespace gameplay_test;

// Takes the damage message, as the player's health does.
struct DamageProbe : Component {
  // Sums over the whole test, so a check on a single bullet has to compare the values before and
  // after it.
  float taken = 0.0f;
  int hits = 0;
  void Damage(float amount) {
    taken += amount;
    ++hits;
  }
  const MessageTable* messageTable() const override {
    // Built once and shared by all probes. It ties the message name to the handler, which is how
    // sendMessage("Damage") finds its way here.
    static const MessageTable table = MessageTable().on("Damage", &DamageProbe::Damage);
    return &table;
  }
};

// Stands in for a bullet: notes the scaled time of each shot.
struct ShotLog {
  // Static, because the prefab's builder has no shooter or test to report to. SetUp empties it, or
  // shots from an earlier test would be counted.
  static inline std::vector<float> times;
  static Prefab bullet() {
    return Prefab{"LoggedShot", []() -> GameObject& {
                    // The object is destroyed as soon as it is made, so no bullet flies.
                    // Destruction waits for the end of the frame, which leaves the shooter a valid
                    // object to place and push.
                    times.push_back(Time::time());
                    GameObject& o = GameObject::create("LoggedShot");
                    GameObject::destroy(o);
                    return o;
                  }};
  }
};

class SoldierTest : public GameplayFixture {
 protected:
  void SetUp() override {
    engine.addSystem<PhysicsWorld>();
    GameplayFixture::SetUp();
    tables.enemies = std::vector<int>(30, 10);
    build();
    GameObject& p = GameObject::create("Target");
    p.setTag("Player");
    p.transform().setPosition({0, 0, 100});
    auto& capsule = p.addComponent<CapsuleCollider>();
    // Raises the capsule to height 1 while the player's origin stays on the ground, at the height
    // the bullets and walls of these tests use.
    capsule.center = {0, 1, 0};
    probe = &p.addComponent<DamageProbe>();
    player = &p;
    gm->Player = p.transform();
    ShotLog::times.clear();
  }

  /// A soldier of template `index` at the origin facing +Z, after its first frame.
  EnemyAIController& soldier(int index = 0) {
    // Placed at the origin facing +Z, so the z given to playerAt() is the distance itself, without
    // rounding. The boundary cases depend on that.
    GameObject& o = instantiate(soldierTemplates()[index], {0, 0, 0}, kIdentity);
    engine.runFrame(kDt);
    return *o.getComponent<EnemyAIController>();
  }
  void playerAt(float distance) { player->transform().setPosition({0, 0, distance}); }
  static Animator& animator(EnemyAIController& ai) { return *ai.gameObject().getComponentInChildren<Animator>(); }
  static NavMeshAgent& agent(EnemyAIController& ai) { return *ai.getComponent<NavMeshAgent>(); }
  /// The hit zone tagged `tag`, wherever it sits in the figure; null when there is none.
  static GameObject* zone(GameObject& enemy, const char* tag) {
    for (BodyPartsDamage* z : enemy.getComponentsInChildren<BodyPartsDamage>())
      if (z->compareTag(tag)) return &z->gameObject();
    return nullptr;
  }

  GameObject* player = nullptr;
  DamageProbe* probe = nullptr;
};

TEST_F(SoldierTest, DetectionAndRangeBoundariesDecideIdleChaseStandAndBackOff) {
  EnemyAIController& ai = soldier();
  const float detect = ai.PlayerDetectDistance, range = ai.firingRange();
  // The cases need 5 < firing range < detection distance. If two of these met, a single distance
  // would have to satisfy two different rows.
  ASSERT_LT(range, detect);
  ASSERT_GT(range, EnemyAIController::kBackOffDistance);
  struct Case {
    const char* what;
    float distance;
    bool alarm, running, backing, agentStopped;
  };
  // nextafter gives the closest float on the far side of a limit, so the rows prove the limits
  // inclusive: exactly at detection the soldier chases, one float beyond it he idles.
  for (const Case c : {Case{"beyond detection: idle", std::nextafter(detect, 1e9f), false, false, false, true},
                       Case{"beyond detection, alarm raised: chase", detect + 20.0f, true, true, false, false},
                       Case{"exactly at detection: chase", detect, false, true, false, false},
                       Case{"exactly at the firing range: stand", range, false, false, false, true},
                       Case{"exactly 5: stand", EnemyAIController::kBackOffDistance, false, false, false, true},
                       Case{"inside 5: back off", std::nextafter(5.0f, 0.0f), false, false, true, false}}) {
    // Set anew for each row, so the alarm raised for the chase from afar does not carry over into
    // the rows that go by distance alone.
    EnemyAIController::isPlayerDetected = c.alarm;
    playerAt(c.distance);
    engine.runFrame(kDt);
    EXPECT_TRUE(ai.seesPlayer()) << c.what;
    EXPECT_EQ(animator(ai).getBool("isRun"), c.running) << c.what;
    EXPECT_EQ(animator(ai).getBool("isBackward"), c.backing) << c.what;
    EXPECT_EQ(agent(ai).isStopped(), c.agentStopped) << c.what;
  }
}

TEST_F(SoldierTest, TheSightRayKeepsItsLastAnswerWhenItHitsNothingAndABodyCountsAsThePlayer) {
  EnemyAIController& ai = soldier();
  playerAt(8.0f);
  engine.runFrame(kDt);
  // The first step expects the last answer to be kept, so that answer has to be "seen" before the
  // steps begin.
  ASSERT_TRUE(ai.seesPlayer());
  GameObject& wall = GameObject::create("Wall");
  wall.transform().setPosition({0, 1, 4});
  wall.addComponent<BoxCollider>().size = {4, 4, 0.2f};
  struct Step {
    const char* what;
    const char* wallTag;  // null: the wall is gone
    bool playerCollider, sees;
  };
  // The order matters, as a ray that hits nothing repeats the step before. The same empty path
  // gives "seen" in the first step and "unseen" in the third, after the wall.
  for (const Step s : {Step{"player gone from the ray: still seen", nullptr, false, true},
                       Step{"a wall in between", "Untagged", false, false},
                       Step{"wall gone, nothing hit: still unseen", nullptr, false, false},
                       Step{"someone's body in between", "Body", false, true},
                       Step{"a wall in front of the player", "Untagged", true, false},
                       Step{"in plain sight", nullptr, true, true}}) {
    wall.setActive(s.wallTag != nullptr);
    if (s.wallTag) wall.setTag(s.wallTag);
    player->getComponent<CapsuleCollider>()->setEnabled(s.playerCollider);
    engine.runFrame(kDt);
    EXPECT_EQ(ai.seesPlayer(), s.sees) << s.what;
  }
}

TEST_F(SoldierTest, BurstsOfThreeWaitTwoTenthsAndOnlyTheFirstWaitsForTheAimIn) {
  // Built here rather than through soldier(), so that the logging bullet is in place and the
  // player in range before the very first frame, from which the burst time counts.
  GameObject& o = instantiate(soldierTemplates()[0], {0, 0, 0}, kIdentity);
  auto& ai = *o.getComponent<EnemyAIController>();
  ai.BulletObj = ShotLog::bullet();
  playerAt(7.0f);
  engine.runFrame(kDt);
  const float start = Time::time(), delay = ai.burstInterval();
  // The second burst starts two intervals in and its three shots take a little over 0.6 s, so the
  // extra second covers all six.
  runSeconds(2.0f * delay + 1.0f);
  ASSERT_GE(ShotLog::times.size(), 6u);
  // Time toward a burst counts from the first frame that saw the player; the first burst then
  // blends the aim in for about half a second (and a frame each side) before its first wait.
  const float tolerance = 3.0f * kDt;
  // With an interval of 2 s, the first shot is due at 2 + 0.5 + 0.2 = 2.7 s and the fourth at 4 +
  // 0.2 = 4.2 s.
  EXPECT_NEAR(ShotLog::times[0] - start, delay + 0.5f + EnemyAIController::kBurstWait, tolerance);
  EXPECT_NEAR(ShotLog::times[3] - start, 2.0f * delay + EnemyAIController::kBurstWait, tolerance)
      << "the next burst counts from the start of the last one and skips the blend";
  // Shot 3 is left out because the gap before it lies between two bursts, not inside one.
  for (int shot : {1, 2, 4, 5}) {  // the wait, then the frame after the shot
    const float gap = ShotLog::times[shot] - ShotLog::times[shot - 1];
    EXPECT_GE(gap, EnemyAIController::kBurstWait + kDt - 1e-4f) << shot;
    EXPECT_LE(gap, EnemyAIController::kBurstWait + 2.0f * kDt + 1e-4f) << shot;
  }
  EXPECT_GT(animator(ai).getFloat("Shoot"), 0.9f) << "the gun stays up";
}

TEST_F(SoldierTest, NoTimeTowardABurstWhileThePlayerIsOutOfSight) {
  EnemyAIController& ai = soldier();
  ai.BulletObj = ShotLog::bullet();
  playerAt(7.0f);
  player->getComponent<CapsuleCollider>()->setEnabled(false);
  // Switching the player's collider off is not enough: a ray that hits nothing keeps its last
  // answer, which may be "seen". The wall gives it something to hit.
  GameObject& wall = GameObject::create("Wall");
  wall.transform().setPosition({0, 1, 3});
  wall.addComponent<BoxCollider>().size = {4, 4, 0.2f};
  runSeconds(5.0f);
  EXPECT_TRUE(ShotLog::times.empty());
}

TEST_F(SoldierTest, EveryNewSoldierClearsTheAlarmAndAHurtOneRaisesIt) {
  EnemyAIController::isPlayerDetected = true;
  EnemyAIController& ai = soldier();
  EXPECT_FALSE(EnemyAIController::isPlayerDetected);
  // A single body shot leaves the soldier alive, so the alarm comes from the hurt itself.
  zone(ai.gameObject(), "Body")->sendMessage("Damage", 1.0f);
  EXPECT_TRUE(EnemyAIController::isPlayerDetected);
  // The flag belongs to all soldiers, so the newcomer also clears the alarm that the first one had
  // raised.
  soldier(1);
  EXPECT_FALSE(EnemyAIController::isPlayerDetected) << "the next wave reacts by distance only";
}

TEST_F(SoldierTest, BulletsHurtOnlyThePlayerAndGoOnContactOrAfterTwoSeconds) {
  EnemyAIController& shooter = soldier();
  const Prefab bullet = shooter.BulletObj;
  // Builds one bullet just to read the damage its template carries, so the expected loss follows
  // the template.
  const float damage = bullet.build().getComponent<EnemyBullet>()->damage;
  GameObject& rock = GameObject::create("Rock");
  rock.transform().setPosition({20, 1, 80});
  rock.addComponent<BoxCollider>().size = Vec3(2.0f);
  // The rock can take the damage message too. If bullets sent it to whatever they hit, this probe
  // would notice.
  DamageProbe& rockProbe = rock.addComponent<DamageProbe>();
  EnemyAIController& other = soldier(1);
  other.transform().setPosition({-20, 0, 80});
  auto& otherHealth = *other.getComponent<EnemyDamageController>();
  const float otherStart = otherHealth.Health;
  struct Case {
    const char* what;
    Vec3 toward;
    float playerDamage;
    float seconds;  // by when the bullet is gone
  };
  // The three targets each lie 20 units from the bullet's start at (0, 1, 80), so half a second
  // does for all. The last shot goes up and away from them, and only its age can end it.
  for (const Case c : {Case{"the player", {0, 1, 100}, damage, 0.5f}, Case{"a rock", {20, 1, 80}, 0.0f, 0.5f},
                       Case{"another soldier", {-20, 1, 80}, 0.0f, 0.5f}, Case{"nothing", {0, 50, -50}, 0.0f, 2.0f + kDt}}) {
    const float before = probe->taken;
    GameObject& b = instantiate(bullet, {0, 1, 80}, kIdentity);
    b.transform().lookAt(c.toward);
    // The same impulse a soldier gives his bullets, so the flight times here are those of the
    // game.
    b.getComponent<Rigidbody>()->addForce(b.transform().forward() * EnemyAIController::kBulletImpulse, ForceMode::Impulse);
    Ref<GameObject> alive(b);
    if (c.seconds > 1.0f) {
      runSeconds(1.9f);
      EXPECT_TRUE(alive) << c.what << ": still flying";
    }
    // For the long flight 1.9 s have already passed. What remains is 0.1 s and two frames, which
    // ends just beyond the two-second life.
    runSeconds(c.seconds - (c.seconds > 1.0f ? 1.9f : 0.0f) + kDt);
    EXPECT_FALSE(alive) << c.what;
    EXPECT_FLOAT_EQ(probe->taken - before, c.playerDamage) << c.what;
  }
  // One hit over all four bullets: the one that reached the player struck once, and none of the
  // others found him.
  EXPECT_EQ(probe->hits, 1);
  EXPECT_EQ(rockProbe.hits, 0);
  EXPECT_EQ(otherHealth.Health, otherStart) << "a stray bullet does not hurt an enemy";
}

TEST_F(SoldierTest, EverySoldierTemplateIsWiredAndFallsToBodyShots) {
  const std::vector<Prefab> templates = soldierTemplates();
  ASSERT_GE(templates.size(), 3u);
  for (size_t i = 0; i < templates.size(); ++i) {
    GameObject& o = instantiate(templates[i], {0, 0, 0}, kIdentity);
    auto& ai = *o.getComponent<EnemyAIController>();
    auto& health = *o.getComponent<EnemyDamageController>();
    const std::string& name = templates[i].name;
    EXPECT_TRUE(o.compareTag("Enemy")) << name;
    EXPECT_NE(o.getComponent<NavMeshAgent>(), nullptr) << name;
    EXPECT_TRUE(ai.LookAter && ai.thisAnimator && ai.BackwardsPoint && ai.BulletInitializePoint && ai.BulletObj) << name;
    EXPECT_TRUE(health.DeadbodyReplacement && health.Kill && !health.RewardSpawnOnDeath.empty()) << name;
    EXPECT_NE(zone(o, "Head"), nullptr) << name;
    ASSERT_NE(zone(o, "Body"), nullptr) << name;
    GameObject& body = *zone(o, "Body");
    // Rounded up, as a remainder needs a whole shot more: at 50 a shot, 100 health takes 2 and 120
    // takes 3. The loop fires all but the last, which must be the one that kills.
    const int needed = static_cast<int>(std::ceil(health.Health / BodyPartsDamage::kShotDamage));
    for (int shot = 1; shot < needed; ++shot) body.sendMessage("Damage", 1.0f);
    EXPECT_FALSE(health.dead()) << name;
    body.sendMessage("Damage", 1.0f);
    EXPECT_TRUE(health.dead()) << name;
    EXPECT_NE(GameObject::find(name + "Ragdoll"), nullptr) << name;
    // Clears the fallen soldier away before the next template is placed at the origin.
    engine.runFrame(kDt);
  }
}

}  // namespace
}  // namespace actors_test
