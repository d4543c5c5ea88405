// Hit-scan shots: spread and several rays per shot, each with its tracer and impact; misses; the
// impact per surface tag; the push and the four deliveries of damage a ray makes on a hit zone; the impact cap and
// lifetime; shots passing ladder volumes; the automatic-fire flag; and the rig's camera fitted.
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/core/game_layers.h"
#include "game/core/saved_keys.h"
#include "game/player/ladder.h"
#include "game/player/raycastfire.h"
#include "game/scenes/impact_templates.h"
#include "game/scenes/player_rig.h"
#include "player_fixture.h"

namespace player_test {
namespace {


// Places a gun at the origin looking along +Z, puts walls, crates or enemy zones in its way and
// fires it directly, without input or ammunition. Each shot is judged by what it leaves behind:
// tracers collected by the prefab lambda, impact objects parented to whatever was hit, and damage
// amounts noted by a DamageLog or taken from an enemy's health. The list of standing impacts and
// the playerDetected flag are static, so they belong to no single gun.
constexpr float kWallZ = 10.0f;  // the wall's face toward the gun is at z = 9.5

class RaycastFireTest : public physics_test::PhysicsTest {
 protected:
  raycastfire* gun = nullptr;
  Transform* muzzle = nullptr;
  std::vector<LineRenderer*> tracers;

  void SetUp() override {
    // A fixed seed gives the same spread on every run, so the comparisons of ray ends do not
    // depend on luck.
    Random::global().seed(7);
    GameObject& view = GameObject::create("Main Camera");
    view.setTag("MainCamera");
    gun = &view.addComponent<raycastfire>();
    fitShots(*gun);
    // Every tracer made is recorded here, so the size of the list is the number of rays that drew
    // one.
    gun->lineprefab = Prefab{"Tracer", [this]() -> GameObject& {
                               GameObject& o = GameObject::create("Tracer");
                               tracers.push_back(&o.addComponent<LineRenderer>());
                               return o;
                             }};
    GameObject& m = GameObject::create("Muzzle");
    // Off the view axis, so a tracer that started at the camera instead of the muzzle would be
    // noticed.
    m.transform().setPosition({0.2f, -0.2f, 0.5f});
    muzzle = &m.transform();
    gun->currentmuzzle = *muzzle;
  }

  GameObject& wall(const std::string& tag, float z = kWallZ) {
    GameObject& o = box("Wall", {0, 0, z}, {20, 20, 1}).gameObject();
    o.setTag(tag);
    return o;
  }

  void shoot(int shots = 1) {
    for (int i = 0; i < shots; ++i) gun->fire();
  }

  // Impacts become children of the object they mark. This counts all children, so it suits targets
  // that have no others.
  static std::vector<GameObject*> marksOn(const GameObject& o) {
    std::vector<GameObject*> out;
    for (Transform* t : o.transform().children()) out.push_back(&t->gameObject());
    return out;
  }
};

TEST_F(RaycastFireTest, EachRayOfAShotHasItsOwnSpreadTracerAndImpact) {
  GameObject& target = wall("concrete");
  gun->projectilecount = 8;
  shoot();
  ASSERT_EQ(tracers.size(), 8u);
  std::vector<Vec3> ends;
  for (LineRenderer* line : tracers) {
    EXPECT_EQ(line->position(0), muzzle->position());
    const Vec3 end = line->position(1);
    EXPECT_NEAR(end.z, 9.5f, 1e-3f);
    // a and b up to 0.1 per unit forward: within 0.95 of the centre at 9.5 units
    EXPECT_LE(std::abs(end.x), 0.951f);
    EXPECT_LE(std::abs(end.y), 0.951f);
    // Each end is compared with all earlier ones, which covers every pair once.
    for (const Vec3& other : ends) EXPECT_GT(glm::length(end - other), 1e-4f) << "two rays shared their spread";
    ends.push_back(end);
  }
  EXPECT_EQ(marksOn(target).size(), 8u);
}

TEST_F(RaycastFireTest, WithoutSpreadEveryRayGoesDownTheView) {
  wall("concrete");
  gun->projectilecount = 3;
  gun->inaccuracy = 0.0f;
  shoot();
  ASSERT_EQ(tracers.size(), 3u);
  for (LineRenderer* line : tracers) EXPECT_NEAR(glm::length(line->position(1) - Vec3(0, 0, 9.5f)), 0.0f, 1e-3f);
}

TEST_F(RaycastFireTest, TheTracerStartsWhereTheGunCameraShowsTheMuzzle) {
  wall("concrete");
  gun->inaccuracy = 0.0f;
  auto& view = gun->gameObject().addComponent<Camera>();
  view.setFieldOfView(60.0f);
  shoot();
  ASSERT_EQ(tracers.size(), 1u);
  EXPECT_NEAR(glm::length(tracers[0]->position(0) - Vec3(0.2f, -0.2f, 0.5f)), 0.0f, 1e-4f) << "no gun camera";

  GameObject& gunView = GameObject::create("GunCamera", &gun->transform());
  auto& gunCamera = gunView.addComponent<Camera>();
  gunCamera.setFieldOfView(30.0f);
  gunCamera.setCullingMask(Layers::bit(layers::kViewModel));
  muzzle->gameObject().setLayer(layers::kViewModel);
  shoot();
  ASSERT_EQ(tracers.size(), 2u);
  // To appear at the same screen position in both cameras, a point at equal depth is moved
  // sideways by the ratio of the tangents of the half angles. For 60 and 30 degrees that is 0.577
  // / 0.268, about 2.15, so x goes from 0.2 to about 0.43 while z stays at 0.5.
  const float widen = std::tan(glm::radians(30.0f)) / std::tan(glm::radians(15.0f));
  EXPECT_NEAR(glm::length(tracers[1]->position(0) - Vec3(0.2f * widen, -0.2f * widen, 0.5f)), 0.0f, 1e-4f);
}

TEST_F(RaycastFireTest, AMissSpawnsNothingAndARayEndsAtItsRange) {
  GameObject& target = wall("concrete");
  gun->range = 5.0f;  // the wall stands beyond
  shoot();
  EXPECT_TRUE(tracers.empty());
  EXPECT_TRUE(marksOn(target).empty());
  // The list is shared by all guns, so zero also means that no mark from an earlier test is still
  // counted.
  EXPECT_EQ(raycastfire::impacts.standing(), 0u);
}

TEST_F(RaycastFireTest, TheImpactFollowsTheSurfaceTag) {
  struct Case {
    const char* tag;
    const char* impact;  // null: none
  };
  const Case cases[] = {{"concrete", "Impact_concrete"}, {"metal", "Impact_metal"}, {"wood", "Impact_wood"},
                        {"water", "Impact_water"},       {"glass", "Impact_glass"}, {"nodecal", "Impact_nodecal"},
                        {"flesh", "ShotBlood"},          {"Body", "ShotBlood"},     {"Untagged", nullptr},
                        {"Player", nullptr}};
  float z = kWallZ;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameObject& target = wall(c.tag, z);
    // The range just covers the wall: at z = 10 the face is 9.5 away, and the most slanted ray
    // needs about 9.6 units to reach it.
    gun->range = z;
    shoot();
    const std::vector<GameObject*> marks = marksOn(target);
    if (!c.impact) {
      EXPECT_TRUE(marks.empty());
    } else {
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0]->name(), c.impact);
      // lying on the face toward the gun: its up axis along the hit normal
      EXPECT_NEAR(glm::dot(marks[0]->transform().up(), Vec3(0, 0, -1)), 1.0f, 1e-3f);
      EXPECT_NEAR(marks[0]->transform().position().z, z - 0.5f, 1e-3f);
    }
    GameObject::destroy(target);
    // Destruction takes effect at the end of a frame, so the old wall must be gone before the next
    // one is shot at.
    step();
    z += 1.0f;
  }
}

TEST_F(RaycastFireTest, AnUntaggedBodyIsPushedAndDamagedButLeftUnmarked) {
  Rigidbody& crate = ball("Crate", {0, 0, kWallZ});
  auto& log = crate.gameObject().addComponent<DamageLog>();
  gun->damage = 35.0f;
  gun->inaccuracy = 0.0f;  // the crate is smaller than the spread
  step();
  shoot();
  step(3);
  EXPECT_GT(crate.velocity().z, 0.1f);
  // The crate has no hit zone, and its log hears two messages for the one ray: the gun's own
  // damage first, then the fixed follow-up.
  EXPECT_EQ(log.amounts, (std::vector<float>{35.0f, raycastfire::kFollowUpDamage}));
  EXPECT_TRUE(marksOn(crate.gameObject()).empty());
  EXPECT_EQ(tracers.size(), 1u);
}

TEST_F(RaycastFireTest, EachRayDeliversFourTimesToABodyZoneAndLeavesBloodAndASplash) {
  GameObject& root = GameObject::create("Enemy");
  // The root is lowered by the same 0.85 that the zone is raised, which puts the zone's centre on
  // the view axis.
  root.transform().setPosition({0, -0.85f, kWallZ});
  auto& enemyLog = root.addComponent<DamageLog>();
  auto& health = root.addComponent<EnemyDamageController>();
  // Enough to survive the test: 3 rays with 4 deliveries of 50 x 2 take 1200 and leave 800.
  health.Health = 2000.0f;
  GameObject& body = GameObject::create("Body", &root.transform());
  body.setTag("Body");
  body.transform().setLocalPosition({0, 0.85f, 0});
  body.addComponent<SphereCollider>().radius = 0.4f;
  body.addComponent<BodyPartsDamage>().DamageMultiplayer = 2.0f;
  int splashes = 0;
  gun->BloodSplashPrefab = Prefab{"Splash", [&splashes]() -> GameObject& {
                                    ++splashes;
                                    return GameObject::create("Splash");
                                  }};
  step();
  // The zone has a radius of 0.4, while spread could carry a ray almost a unit off centre at this
  // distance.
  gun->inaccuracy = 0.0f;
  gun->projectilecount = 3;
  shoot();
  // Per ray: damage upwards, the zone's own Damage, damage to the zone alone, 50 upwards; each
  // delivery the zone takes deals 50 x 2. The root hears the two upward messages.
  EXPECT_FLOAT_EQ(health.Health, 2000.0f - 3 * 4 * BodyPartsDamage::kShotDamage * 2.0f);
  std::vector<float> heard;
  for (int ray = 0; ray < 3; ++ray) heard.insert(heard.end(), {gun->damage, raycastfire::kFollowUpDamage});
  EXPECT_EQ(enemyLog.amounts, heard);
  EXPECT_EQ(marksOn(body).size(), 3u);
  EXPECT_EQ(splashes, 3);
}

TEST_F(RaycastFireTest, AtMost64ImpactsStandOldestGoingFirstAndAllGoAfterTheirLifetime) {
  GameObject& target = wall("concrete");
  shoot();
  // A Ref turns false once its object is destroyed, so it can tell that this very mark has gone,
  // not just that the count is right.
  Ref<GameObject> first = *marksOn(target).front();
  // One shot more than the cap allows: the 65th impact pushes out the first.
  shoot(static_cast<int>(raycastfire::kMaxImpacts));
  step();
  EXPECT_EQ(raycastfire::impacts.standing(), raycastfire::kMaxImpacts);
  EXPECT_FALSE(first);
  EXPECT_EQ(marksOn(target).size(), raycastfire::kMaxImpacts);
  // The lifetime converted to frames, with two more to absorb rounding and the removal at the end
  // of a frame.
  step(static_cast<int>(kImpactSeconds / kDt) + 2);
  EXPECT_EQ(raycastfire::impacts.standing(), 0u);
  EXPECT_TRUE(marksOn(target).empty());
}

TEST_F(RaycastFireTest, ShotsPassLadderVolumes) {
  GameObject& target = wall("concrete");
  // The volume's near face is at z = 4.5, so a ray stopped by it would end there and not at the
  // wall's 9.5.
  BoxCollider& volume = box("LadderVolume", {0, 0, 5}, {2, 4, 1}, true);
  volume.gameObject().setLayer(Layers::nameToLayer("Ignore Raycast"));
  volume.gameObject().addComponent<Ladder>();
  step();
  shoot();
  ASSERT_EQ(tracers.size(), 1u);
  EXPECT_NEAR(tracers[0]->position(1).z, 9.5f, 1e-3f);
  EXPECT_EQ(marksOn(target).size(), 1u);
}

TEST_F(RaycastFireTest, AutomaticFireIsRaisedOnlyOverAnEnemyBodyWhileItIsOn) {
  struct Case {
    const char* tag;
    int autoShoot;
    bool detected;
  };
  const Case cases[] = {{"Body", 1, true}, {"flesh", 1, true}, {"Body", 0, false}, {"concrete", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " auto " + std::to_string(c.autoShoot));
    GameObject& target = wall(c.tag);
    game::keys::AutoShoot.set(c.autoShoot);
    // The flag starts at the opposite of the expected value, so the step has to write it in either
    // direction; a flag left alone would fail.
    raycastfire::playerDetected = !c.detected;
    step();
    EXPECT_EQ(raycastfire::playerDetected, c.detected);
    GameObject::destroy(target);
    step(2);  // gone at the end of the first frame
    EXPECT_FALSE(raycastfire::playerDetected) << "nothing under the crosshair";
  }
}

TEST_F(RaycastFireTest, AMeleeStrikeReachesThreeUnitsAndBleedsOnlyFlesh) {
  struct Case {
    const char* tag;
    float z;
    const char* mark;  // null: the strike falls short
  };
  // The targets are 1 deep, so z = 2.5 puts the face at 2, within reach, and z = 4 puts it at 3.5,
  // beyond the 3 units. A Body zone gets the plain melee mark here, although a bullet leaves blood
  // on it.
  const Case cases[] = {{"flesh", 2.5f, "ShotBlood"}, {"Body", 2.5f, "MeleeImpact"}, {"concrete", 2.5f, "MeleeImpact"},
                        {"flesh", 4.0f, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.z));
    Rigidbody& target = box("Target", {0, 0, c.z}, {4, 4, 1}).gameObject().addComponent<Rigidbody>();
    target.gameObject().setTag(c.tag);
    auto& log = target.gameObject().addComponent<DamageLog>();
    // Cleared so that the target of the previous case cannot pass for a hit, which matters most
    // for the strike that falls short.
    gun->Raypos = {};
    step();
    gun->fireMelee();
    const std::vector<GameObject*> marks = marksOn(target.gameObject());
    if (!c.mark) {
      EXPECT_TRUE(marks.empty());
      EXPECT_TRUE(log.amounts.empty());
      EXPECT_FALSE(gun->Raypos);
    } else {
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0]->name(), c.mark);
      EXPECT_EQ(log.amounts, std::vector<float>{raycastfire::kMeleeDamage});
      EXPECT_EQ(gun->Raypos.get(), &target.transform());
      // The push shows in the velocity once physics has stepped.
      step();
      EXPECT_GT(target.velocity().z, 0.0f);
    }
    EXPECT_TRUE(tracers.empty()) << "a strike draws no tracer";
    GameObject::destroy(target.gameObject());
    step();
  }
}

TEST_F(RaycastFireTest, TheRigsMainCameraFires) {
  PlayerRig rig = buildPlayerRig(defaultGunRoster());
  // The argument includes inactive objects, as the rig is not activated in this test.
  raycastfire* shots = rig.root->gameObject().getComponentInChildren<raycastfire>(true);
  ASSERT_NE(shots, nullptr);
  EXPECT_EQ(shots->gameObject().name(), "Main Camera");
  EXPECT_EQ(shots->gameObject().tag(), "MainCamera");
  EXPECT_TRUE(shots->lineprefab);
  EXPECT_TRUE(shots->impactconcrete && shots->impactglass && shots->BloodSplashPrefab);
  EXPECT_TRUE(shots->Bullet && shots->HeadShot);
}

}  // namespace
}  // namespace player_test
