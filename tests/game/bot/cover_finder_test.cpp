// The bot's cover choice on small physics yards with a baked navigation floor: the spot it picks is
// hidden from the enemy by level geometry and can be walked to; what cannot hide a standing player
// (a low wall, a trigger volume, a moving crate) is never taken for cover; and weighing the distance
// to the enemy moves the bot up to the cover nearer it.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/navigation_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/bot/cover_finder.h"

namespace {

using engine::GameObject;
using engine::Vec3;

enum class Kind { Solid, Trigger, Moving };

struct Box {
  const char* name;
  Vec3 base;  // the centre of its footprint on the floor
  Vec3 size;
  Kind kind = Kind::Solid;
};

struct Case {
  std::string title;
  std::vector<Box> boxes;
  Vec3 feet;
  Vec3 threatEye;
  float advance = 0.0f;
  const char* coveredBy = nullptr;  // the box the spot should hide behind; none for no cover
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.title; }

void build(const std::vector<Box>& boxes) {
  GameObject& floor = GameObject::create("Floor");
  floor.transform().setPosition({0.0f, -0.5f, 0.0f});
  floor.addComponent<engine::BoxCollider>().size = {60.0f, 1.0f, 60.0f};
  for (const Box& b : boxes) {
    GameObject& o = GameObject::create(b.name);
    o.transform().setPosition(b.base + Vec3(0.0f, b.size.y / 2.0f, 0.0f));
    auto& shape = o.addComponent<engine::BoxCollider>();
    shape.size = b.size;
    shape.isTrigger = b.kind == Kind::Trigger;
    if (b.kind == Kind::Moving) o.addComponent<engine::Rigidbody>().isKinematic = true;
  }
}

const Vec3 kThreat{0.0f, 1.6f, 14.0f};

class CoverFinder : public ::testing::TestWithParam<Case> {};

TEST_P(CoverFinder, PicksASpotHiddenByLevelGeometryThatCanBeWalkedTo) {
  const Case& c = GetParam();
  engine::Engine engine;
  engine.addSystem<engine::PhysicsWorld>();
  auto& nav = engine.addSystem<engine::NavigationSystem>(engine);
  engine.scenes().add("Yard", 0, [&](engine::SceneBuild& b) { b.step("objects", [&] { build(c.boxes); }); });
  engine.scenes().load("Yard");
  engine.runFrame(0.02f);
  ASSERT_FALSE(nav.mesh().empty());

  const std::optional<Vec3> spot =
      game::findCover({.feet = c.feet, .threatEye = c.threatEye, .advance = c.advance}, nav);
  if (!c.coveredBy) {
    EXPECT_FALSE(spot) << "at " << spot->x << ", " << spot->z;
    return;
  }
  ASSERT_TRUE(spot);
  EXPECT_NEAR(spot->y, 0.0f, 0.3f) << "on the floor";
  for (const float height : {1.75f, 1.05f}) {
    const Vec3 target = *spot + Vec3(0.0f, height, 0.0f);
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::raycast(c.threatEye, glm::normalize(target - c.threatEye),
                                         glm::length(target - c.threatEye), hit, engine::kAllLayers,
                                         engine::QueryTriggers::Ignore))
        << "the enemy sees the spot at " << height << " m";
    EXPECT_EQ(hit.gameObject()->name(), c.coveredBy);
  }
  const engine::NavPath path = nav.findPath(c.feet, *spot);
  EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
  EXPECT_LT(path.length(), 12.0f);
}

const Box kCrate{"Crate", {0.0f, 0.0f, 0.0f}, {2.0f, 2.5f, 2.0f}};

INSTANTIATE_TEST_SUITE_P(
    Yards, CoverFinder,
    ::testing::Values(
        Case{"BehindTheCrate", {kCrate}, {3.0f, 0.0f, 3.0f}, kThreat, 0.0f, "Crate"},
        Case{"BehindTheCrateFromTheFarSide", {kCrate}, {-2.0f, 0.0f, -4.0f}, kThreat, 0.0f, "Crate"},
        Case{"ALowWallHidesNothing", {{"Wall", {0, 0, 0}, {6.0f, 1.0f, 0.5f}}}, {3.0f, 0.0f, 3.0f}, kThreat},
        Case{"ATriggerHidesNothing", {{"Gas", {0, 0, 0}, {2.0f, 2.5f, 2.0f}, Kind::Trigger}}, {3.0f, 0.0f, 3.0f},
             kThreat},
        Case{"AMovingCrateHidesNothing", {{"Cart", {0, 0, 0}, {2.0f, 2.5f, 2.0f}, Kind::Moving}}, {3.0f, 0.0f, 3.0f},
             kThreat},
        Case{"TheNearestCoverWithoutAdvance",
             {{"Back", {0, 0, -1.5f}, {2.0f, 2.5f, 2.0f}}, {"Front", {-3, 0, 7}, {2.0f, 2.5f, 2.0f}}},
             {4.0f, 0.0f, 0.0f}, kThreat, 0.0f, "Back"},
        Case{"MovingUpToTheCoverNearerTheEnemy",
             {{"Back", {0, 0, -1.5f}, {2.0f, 2.5f, 2.0f}}, {"Front", {-3, 0, 7}, {2.0f, 2.5f, 2.0f}}},
             {4.0f, 0.0f, 0.0f}, kThreat, 2.0f, "Front"}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.title; });

}  // namespace
