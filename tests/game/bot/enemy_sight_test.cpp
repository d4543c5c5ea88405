// What the bot sees of an enemy: a figure with the game's hit zones (a body, and a head that can
// stand in front of it, as it does at arm's length when the ray to the body dips under the
// enemy's chin) is seen through any of its own zones, but not through a wall or a crate.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/physics/physics_fixture.h"
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/bot/enemy_sight.h"

namespace {

using namespace engine;

struct SightCase {
  const char* title;
  bool headInFront;   // the head zone on the line from the eye to the body
  const char* block;  // a wall or crate on that line; none for a clear view
  bool seen;
};

void PrintTo(const SightCase& c, std::ostream* out) { *out << c.title; }

const Vec3 kEye{0.0f, 1.75f, 0.0f};
const Vec3 kBody{0.0f, 1.2f, 4.0f};

class EnemySight : public physics_test::PhysicsTest, public ::testing::WithParamInterface<SightCase> {
 protected:
  /// A figure whose feet stand below the body: the controller on the root, the zones below it.
  void figure(bool headInFront) {
    GameObject& enemy = GameObject::create("Enemy");
    enemy.setTag("Enemy");
    enemy.transform().setPosition({kBody.x, 0.0f, kBody.z});
    enemy.addComponent<game::EnemyDamageController>();
    zone(enemy, "Body", kBody, {0.5f, 0.7f, 0.3f});
    zone(enemy, "Head", headInFront ? glm::mix(kEye, kBody, 0.8f) : kBody + Vec3(0.0f, 0.55f, 0.0f), {0.3f, 0.3f, 0.3f});
  }

  void zone(GameObject& enemy, const char* tag, const Vec3& at, const Vec3& size) {
    GameObject& o = GameObject::create(tag, &enemy.transform());
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<BoxCollider>().size = size;
    o.addComponent<game::BodyPartsDamage>();
  }
};

TEST_P(EnemySight, TheBodyIsSeenThroughAnyOfItsOwnZonesOnly) {
  const SightCase& c = GetParam();
  floor();
  figure(c.headInFront);
  if (c.block) box(c.block, glm::mix(kEye, kBody, 0.5f), {2.0f, 2.0f, 0.3f});
  step();
  ASSERT_TRUE(game::nearestLivingEnemy(kEye));
  const std::optional<Vec3> seen = game::nearestBodyInSight(kEye);
  ASSERT_EQ(seen.has_value(), c.seen);
  if (seen) {
    EXPECT_NEAR(glm::length(*seen - kBody), 0.0f, 1e-3f) << "aimed at the body";
  }
}

INSTANTIATE_TEST_SUITE_P(Figure, EnemySight,
                         ::testing::Values(SightCase{"InTheOpen", false, nullptr, true},
                                           SightCase{"TheHeadInFrontOfTheBody", true, nullptr, true},
                                           SightCase{"BehindAWall", false, "Wall", false},
                                           SightCase{"TheHeadInFrontBehindACrate", true, "Crate", false}),
                         [](const ::testing::TestParamInfo<SightCase>& info) { return info.param.title; });

}  // namespace
