/*
 * Turns a shot into a spawned body, with blast values on an added rocket component and speed on
 * its rigid body.
 */
#include "game/player/rpg.h"

#include "engine/physics/rigidbody.h"
#include "game/player/rocket.h"

namespace game {

void RPG::discharge(const engine::Ref<engine::Transform>& from) {
  const engine::Transform* launch = projectilePos ? projectilePos.get() : from.get();
  // projectilePos wins over the caller's point; with neither, nothing launches.
  if (!rocketBody || !launch) return;
  engine::GameObject& body = engine::instantiate(rocketBody, launch->position(), launch->rotation());
  rocket& flight = body.addComponent<rocket>();
  flight.explosion = explosion;
  flight.radius = projectile.radius;
  flight.power = projectile.power;
  flight.damage = projectile.damage;
  if (auto* rb = body.getComponent<engine::Rigidbody>()) rb->setVelocity(launch->forward() * projectile.speed);
}

}  // namespace game
