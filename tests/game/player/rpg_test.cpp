// The rocket launcher: a shot sends a rocket along the launch point's forward axis; it bursts on
// the enemy with the gun's blast values, and the blast hurts the enemy through its hit zone.
#include "game/actors/body_parts_damage.h"
#include "game/actors/enemy_damage_controller.h"
#include "game/player/explosion_force.h"
#include "game/player/rocket.h"
#include "game/player/rpg.h"
#include "gun_fixture.h"

namespace player_test {
namespace {

// Fires one rocket from a gun with a single round loaded at an enemy ten units ahead, and follows
// it from launch to burst. The rocket and blast prefabs are lambdas that count or record what they
// create, which lets the test tell the flight from the explosion. The enemy's root carries the
// health but no collider, so the rocket and the blast can only meet it at the child zone.
constexpr float kReady = 0.2f;
const GunStates kLauncher{{"fireAnim", 0.3f}, {"reloadAnim", 1.0f}, {"readyAnim", kReady}, {"hideAnim", 0.2f}};

TEST_F(GunTest, ARocketBurstsOnTheEnemyAndItsBlastHurtsThroughTheHitZone) {
  RPG& gun = addGun<RPG>(kLauncher, 1, 3);
  GameObject& launch = GameObject::create("Launch", &gun.transform());
  launch.transform().setLocalPosition({0, 0, 0.8f});
  gun.projectilePos = launch.transform();
  gun.projectile = {.speed = 30.0f, .radius = 3.0f, .power = 100.0f, .damage = 120.0f};
  int rockets = 0;
  gun.rocketBody = Prefab{"Rocket", [&rockets]() -> GameObject& {
                            ++rockets;
                            GameObject& o = GameObject::create("Rocket");
                            o.addComponent<SphereCollider>().radius = 0.1f;
                            o.addComponent<Rigidbody>();
                            return o;
                          }};
  // Kept as Refs, so a blast that had already been destroyed would show as false instead of
  // leaving a dangling pointer.
  std::vector<Ref<explosionForce>> blasts;
  gun.explosion = Prefab{"Blast", [&blasts]() -> GameObject& {
                           GameObject& o = GameObject::create("Blast");
                           blasts.push_back(o.addComponent<explosionForce>());
                           return o;
                         }};
  GameObject& enemy = GameObject::create("Enemy");
  // At eye height, so a level shot meets the zone.
  enemy.transform().setPosition({0, eye->position().y, 10});
  auto& health = enemy.addComponent<EnemyDamageController>();
  health.Health = 1000.0f;
  GameObject& zone = GameObject::create("Body", &enemy.transform());
  zone.setTag("Body");
  zone.addComponent<SphereCollider>().radius = 0.5f;
  zone.addComponent<BodyPartsDamage>();

  settleSwitch();
  step(frames(kReady) + 3);
  tap("Fire1");
  EXPECT_EQ(rockets, 1);
  EXPECT_EQ(gun.currentammo, 0);
  EXPECT_TRUE(blasts.empty()) << "still in flight";
  // The rocket covers the roughly 8.7 units to the zone in about 0.3 seconds at speed 30, so 0.6
  // seconds leaves ample time for the burst.
  step(frames(0.6f));
  ASSERT_EQ(blasts.size(), 1u);
  ASSERT_TRUE(blasts[0]);
  EXPECT_FLOAT_EQ(blasts[0]->radius, 3.0f);
  EXPECT_FLOAT_EQ(blasts[0]->damage, 120.0f);
  // The zone's near side is at 10 - 0.5 = 9.5; the tolerance allows for the rocket's own radius
  // and the distance it moves in a frame.
  EXPECT_NEAR(blasts[0]->transform().position().z, 9.5f, 0.7f) << "where it met the enemy";
  EXPECT_LT(health.Health, 1000.0f);
  EXPECT_EQ(GameObject::find("Rocket"), nullptr) << "the rocket went with its burst";
}

}  // namespace
}  // namespace player_test
