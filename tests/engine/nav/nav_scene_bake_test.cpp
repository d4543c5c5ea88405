// The navigation mesh baked from a scene's colliders when the scene is activated, unless the scene
// baked or loaded its own while it loaded.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "flows/temp_dir.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
const Vec3 kGoal{0.0f, 0.0f, 6.0f};

BoxCollider& box(const char* name, const Vec3& center, const Vec3& size) {
  GameObject& o = GameObject::create(name);
  o.transform().setPosition(center);
  BoxCollider& c = o.addComponent<BoxCollider>();
  c.size = size;
  return c;
}

// Heads for the goal before its first frame, as game code does once the scene is up.
class GoalSeeker : public Component {
 public:
  void start() override { accepted = getComponent<NavMeshAgent>()->setDestination(kGoal); }
  bool accepted = false;
};

void buildYard() {
  box("Floor", {0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f});
  box("Wall", {0.0f, 1.5f, 0.0f}, {12.0f, 3.0f, 1.0f});
  box("Alarm", {0.0f, 1.0f, 4.0f}, {30.0f, 2.0f, 1.0f}).isTrigger = true;  // triggers never block
  box("Disabled", {0.0f, 1.0f, -4.0f}, {30.0f, 2.0f, 1.0f}).setEnabled(false);
  // Things that move are not level geometry: a crate under a rigid body, a character.
  box("Crate", {8.0f, 1.0f, 3.0f}, {2.0f, 2.0f, 2.0f}).gameObject().addComponent<Rigidbody>().isKinematic = true;
  GameObject& guard = GameObject::create("Guard");
  guard.transform().setPosition({-8.0f, 1.0f, 3.0f});
  guard.addComponent<CharacterController>();
  GameObject& walker = GameObject::create("Walker");
  walker.transform().setPosition({0.0f, 0.0f, -6.0f});
  walker.addComponent<NavMeshAgent>();
  walker.addComponent<GoalSeeker>();
}

TEST(NavSceneBake, SceneActivationBakesItsStaticCollidersAndAgentsWalkThem) {
  Engine engine{EngineConfig{.fixedDeltaTime = kDt}};
  engine.addSystem<PhysicsWorld>();
  NavigationSystem& nav = engine.addSystem<NavigationSystem>(engine);
  engine.scenes().add("Yard", 0, [](SceneBuild& b) { b.step("objects", buildYard); });
  engine.scenes().load("Yard");
  engine.runFrame(kDt);

  ASSERT_FALSE(nav.mesh().empty());
  EXPECT_FALSE(nav.samplePosition({0.0f, 0.0f, 0.0f}, 0.5f)) << "the wall is solid";
  EXPECT_TRUE(nav.samplePosition({0.0f, 0.0f, 4.0f}, 0.3f)) << "the trigger is not";
  EXPECT_TRUE(nav.samplePosition({0.0f, 0.0f, -4.0f}, 0.3f)) << "nor the disabled box";
  EXPECT_TRUE(nav.samplePosition({8.0f, 0.0f, 3.0f}, 0.3f)) << "nor the crate";
  EXPECT_TRUE(nav.samplePosition({-8.0f, 0.0f, 3.0f}, 0.3f)) << "nor the guard";
  EXPECT_EQ(nav.findPath({0.0f, 0.0f, -6.0f}, kGoal).status, NavPathStatus::Complete);

  GameObject* walker = GameObject::find("Walker");
  ASSERT_NE(walker, nullptr);
  EXPECT_TRUE(walker->getComponent<GoalSeeker>()->accepted) << "the mesh is up before the first start hook";
  engine.runFrames(120, kDt);
  ASSERT_TRUE(nav.rebake()) << "a rebake keeps agents on their way";
  NavMeshAgent* agent = walker->getComponent<NavMeshAgent>();
  for (int f = 0; f < 900 && agent->remainingDistance() > 0.1f; ++f) engine.runFrame(kDt);
  EXPECT_LT(glm::distance(walker->transform().position(), kGoal), 0.2f);
}

TEST(NavSceneBake, SceneWithoutCollidersHasNoMeshAndAgentsWait) {
  Engine engine{EngineConfig{.fixedDeltaTime = kDt}};
  NavigationSystem& nav = engine.addSystem<NavigationSystem>(engine);
  engine.scenes().add("Menu", 0, [](SceneBuild& b) {
    b.step("objects", [] { GameObject::create("Idle").addComponent<NavMeshAgent>(); });
  });
  engine.scenes().load("Menu");
  engine.runFrames(3, kDt);
  EXPECT_TRUE(nav.mesh().empty());
  NavMeshAgent* agent = GameObject::find("Idle")->getComponent<NavMeshAgent>();
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->setDestination({1.0f, 0.0f, 1.0f}));
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

}  // namespace

namespace {

// A 6 m square pad round the origin, smaller than any floor the scenes here build.
const std::vector<Vec3> kPad = {{-3, 0, -3}, {-3, 0, 3}, {3, 0, 3}, {-3, 0, -3}, {3, 0, 3}, {3, 0, -3}};

// A scene that bakes its own mesh in a load step keeps it: activation does not bake again from the
// colliders (which here would give a different, wider mesh).
TEST(NavSceneBake, AMeshBakedWhileTheSceneLoadsIsKeptAtActivation) {
  Engine engine{EngineConfig{.fixedDeltaTime = kDt}};
  engine.addSystem<PhysicsWorld>();
  NavigationSystem& nav = engine.addSystem<NavigationSystem>(engine);
  engine.scenes().add("OwnBake", 0, [&nav](SceneBuild& b) {
    b.step("objects", [] { box("WideFloor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); });
    b.step("bake", [&nav] { ASSERT_TRUE(nav.bake(kPad)); });
  });
  engine.scenes().loadAsync("OwnBake");
  engine.runFrames(3, kDt);
  EXPECT_TRUE(nav.samplePosition({0.0f, 0.0f, 0.0f}, 0.5f));
  EXPECT_FALSE(nav.samplePosition({15.0f, 0.0f, 15.0f}, 0.5f)) << "the scene's own pad, not its floor";

  engine.scenes().load("OwnBake");  // the same scene loaded at once, with nothing baked in between
  engine.runFrame(kDt);
  EXPECT_FALSE(nav.samplePosition({15.0f, 0.0f, 15.0f}, 0.5f));
}

// So is a mesh loaded from a file in a load step; a load that is refused leaves the activation to
// bake the colliders.
TEST(NavSceneBake, AMeshLoadedWhileTheSceneLoadsIsKeptAndARefusedOneGivesWayToTheColliders) {
  TempDir dir;
  const std::string path = dir.path() + "/pad.nav";
  constexpr uint64_t kPadHash = 7;
  NavMesh pad;
  ASSERT_TRUE(pad.bake(kPad));
  ASSERT_TRUE(pad.save(path, kPadHash));
  for (const uint64_t hash : {kPadHash, kPadHash + 1}) {
    Engine engine{EngineConfig{.fixedDeltaTime = kDt}};
    engine.addSystem<PhysicsWorld>();
    NavigationSystem& nav = engine.addSystem<NavigationSystem>(engine);
    engine.scenes().add("Stored", 0, [&](SceneBuild& b) {
      b.step("objects", [] { box("WideFloor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); });
      b.step("navigation", [&] { EXPECT_EQ(nav.load(path, hash) == NavLoadStatus::Loaded, hash == kPadHash); });
    });
    engine.scenes().load("Stored");
    engine.runFrame(kDt);
    EXPECT_TRUE(nav.samplePosition({0.0f, 0.0f, 0.0f}, 0.5f)) << hash;
    EXPECT_EQ(nav.samplePosition({15.0f, 0.0f, 15.0f}, 0.5f).has_value(), hash != kPadHash)
        << (hash == kPadHash ? "the stored pad, not the floor" : "the floor, baked at activation");
  }
}

}  // namespace
