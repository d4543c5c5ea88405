// The zombie on a flat navigation floor beside the player: its strike interval and damage, what it
// does at the detection and strike boundaries, a sight ray that hits nothing, and its template's
// health, zones, ragdoll and drops. The walker (NPCMovement) walks the same floor.
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/nav/nav_test_geometry.h"
#include "engine/nav/navigation_system.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/actors/npc_movement.h"
#include "game/actors/zombie_ai.h"
#include "game/gameplay/game_manager.h"
#include "game/player/player_fixture.h"
#include "game/scenes/zombie_template.h"

namespace actors_test {
namespace {

using namespace player_test;

class ZombieTest : public PlayerTest {
 protected:
  void SetUp() override {
    std::vector<Vec3> tris;
    navtest::appendFloor(tris, 80.0f);
    ASSERT_TRUE(nav.bake(tris));
    floor(80.0f);
    spawn({0, 0, 0});
    // The level controller only for its player reference: left inactive, it runs nothing.
    GameObject& level = GameObject::create("GameManager");
    level.setActive(false);
    GameManager::instance = &level.addComponent<GameManager>();
    GameManager::instance->Player = body->transform();
  }
  void TearDown() override { GameManager::instance = nullptr; }

  /// The zombie template standing `metres` from the player along +Z, after its first frame.
  ZombieAI& zombie(float metres) {
    GameObject& o = instantiate(zombieTemplate(), feet() + Vec3(0, 0, metres), kIdentity);
    step();
    return *o.getComponent<ZombieAI>();
  }
  static Animator& poses(ZombieAI& z) { return *z.transform().find("Figure")->gameObject().getComponent<Animator>(); }
  static GameObject& zone(ZombieAI& z, const char* name) {
    return z.transform().find("Figure")->find(name)->gameObject();
  }

  NavigationSystem& nav = engine.addSystem<NavigationSystem>(engine);
  AnimationSystem& animation = engine.addSystem<AnimationSystem>(engine);
};

TEST_F(ZombieTest, StrikesEveryTwoSecondsInRangeForItsDamage) {
  ZombieAI& z = zombie(1.5f);  // inside any drawn strike range
  EXPECT_GE(z.shootRange, 1.6f);
  EXPECT_LE(z.shootRange, 3.2f);
  step(94);  // 1.9 s in range
  EXPECT_FLOAT_EQ(body->hitpoints, 1000.0f) << "the first strike waits the whole interval";
  step(6);
  EXPECT_FLOAT_EQ(body->hitpoints, 1000.0f - z.damage);
  step(104);
  EXPECT_FLOAT_EQ(body->hitpoints, 1000.0f - 2.0f * z.damage);
  EXPECT_TRUE(poses(z).getBool("Shoot"));
  EXPECT_FALSE(poses(z).getBool("isRun"));
  EXPECT_EQ(poses(z).currentState(), "Strike");
}

TEST_F(ZombieTest, DetectionAndStrikeBoundariesAreInclusive) {
  // Each threshold is the zombie's distance less a gap: 0 puts it exactly at the boundary.
  struct Case {
    float distance, detectGap, rangeGap;
    bool run, strike;
    const char* state;
  };
  for (const Case c : {Case{20.0f, 0.0f, 15.0f, true, false, "Run"}, Case{20.0f, 0.5f, 15.0f, false, false, "Idle"},
                       Case{6.0f, -40.0f, 0.0f, false, true, "Strike"}, Case{6.0f, -40.0f, 0.5f, true, false, "Run"}}) {
    GameObject& o = instantiate(zombieTemplate(), feet() + Vec3(0, 0, c.distance), kIdentity);
    ZombieAI& z = *o.getComponent<ZombieAI>();
    NavMeshAgent& agent = *o.getComponent<NavMeshAgent>();
    agent.setSpeed(0.0f);  // held where the mesh put it, so the distance stays exact
    step();
    const float d = glm::distance(o.transform().position(), body->transform().position());
    z.PlayerDetectDistance = d - c.detectGap;
    z.shootRange = d - c.rangeGap;  // after the range is drawn
    step(20);
    const std::string at = std::to_string(c.distance) + " m, gaps " + std::to_string(c.detectGap) + " " +
                           std::to_string(c.rangeGap);
    EXPECT_EQ(poses(z).getBool("isRun"), c.run) << at;
    EXPECT_EQ(poses(z).getBool("Shoot"), c.strike) << at;
    EXPECT_EQ(agent.isStopped(), !c.run) << at;
    EXPECT_EQ(poses(z).currentState(), c.state) << at;
    GameObject::destroy(o);
    step();
  }
}

TEST_F(ZombieTest, ASightRayThatHitsNothingClearsSightAndTheZombieRunsInstead) {
  ZombieAI& z = zombie(1.5f);
  ASSERT_TRUE(z.playerOnFront());
  capsule->setEnabled(false);  // nothing left on the ray's path
  step();
  EXPECT_FALSE(z.playerOnFront());
  EXPECT_TRUE(poses(z).getBool("isRun"));
  EXPECT_FALSE(poses(z).getBool("Shoot"));
}

TEST_F(ZombieTest, TheTemplateHasZonesRagdollAndDropsAndFallsToThreeBodyShots) {
  ZombieAI& z = zombie(30.0f);
  auto& health = *z.getComponent<EnemyDamageController>();
  EXPECT_TRUE(z.gameObject().compareTag("Enemy"));
  EXPECT_FALSE(health.RewardSpawnOnDeath.empty());
  for (const char* name : {"Body", "Head"}) {
    EXPECT_TRUE(zone(z, name).compareTag(name));
    EXPECT_NE(zone(z, name).getComponent<BodyPartsDamage>(), nullptr) << name;
  }
  GameObject& torso = zone(z, "Body");
  torso.sendMessage("Damage", 1.0f);
  torso.sendMessage("Damage", 1.0f);
  EXPECT_FALSE(health.dead());
  torso.sendMessage("Damage", 1.0f);
  EXPECT_TRUE(health.dead());
  EXPECT_NE(GameObject::find("ZombieRagdoll"), nullptr);
}

// A walker with a trigger per step, walking between two points on the floor.
class WalkerTest : public ZombieTest {
 protected:
  NPCMovement& walker() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* t : {"Wave", "Turn", "Walk"}) c->addParameter(t, ParameterType::Trigger);
    c->addState({"Idle"});
    GameObject& o = GameObject::create("Walker");
    o.setActive(false);
    o.transform().setPosition({10, 0, 0});
    o.addComponent<NavMeshAgent>();
    o.addComponent<Animator>().setController(c);
    NPCMovement& w = o.addComponent<NPCMovement>();
    w.target = {point({10, 0, 10}), point({-10, 0, 10})};
    w.AnimName = {"Wave", "Turn", "Walk"};
    w.TargetTime = 1.0f;
    o.setActive(true);
    return w;
  }
  static Ref<Transform> point(const Vec3& at) {
    GameObject& p = GameObject::create("Point");
    p.transform().setPosition(at);
    return p.transform();
  }
  static float flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
  Animator& anim(NPCMovement& w) { return *w.getComponent<Animator>(); }
};

TEST_F(WalkerTest, WalksToItsFirstPointThenOnItsNextStepToTheSecondFiringEachTrigger) {
  NPCMovement& w = walker();
  step(3);
  EXPECT_FALSE(anim(w).getBool("Wave")) << "a step fires its trigger after 0.1 s";
  step(5);
  EXPECT_TRUE(anim(w).getBool("Wave"));
  step(400);
  EXPECT_LT(flat(w.transform().position(), {10, 0, 10}), 0.5f);

  w.SetTargets(1);
  step(10);
  EXPECT_TRUE(anim(w).getBool("Turn"));
  EXPECT_FALSE(anim(w).getBool("Walk")) << "the walk to the second point waits TargetTime";
  step(50);
  EXPECT_TRUE(anim(w).getBool("Walk"));
  step(400);
  EXPECT_LT(flat(w.transform().position(), {-10, 0, 10}), 0.5f);
}

TEST_F(WalkerTest, OnRoundsItPacesBackAndForthBetweenItsPoints) {
  NPCMovement& w = walker();
  w.gameObject().addComponent<WalkerRounds>();
  for (const Vec3 point : {Vec3{10, 0, 10}, Vec3{-10, 0, 10}, Vec3{10, 0, 10}}) {
    int frames = 0;
    while (flat(w.transform().position(), point) > WalkerRounds::kArrived && frames++ < 800) step();
    EXPECT_LT(frames, 800) << "never reached " << point.x;
  }
}

TEST_F(WalkerTest, StepsAndPointsItDoesNotHaveAreSkipped) {
  NPCMovement& w = walker();
  w.AnimName.resize(1);
  w.target.resize(1);
  w.SetTargets(5);
  w.SetTargets(-1);
  step(100);  // neither a missing trigger nor a missing point is touched
  EXPECT_LT(flat(w.transform().position(), {10, 0, 10}), 6.0f);
}

}  // namespace
}  // namespace actors_test
