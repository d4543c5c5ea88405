// rocket: the launcher's projectile in flight, added to the spawned rocket body (mesh, rigid body,
// collider). On its first contact with anything but the player, or when its flight time runs out,
// it spawns the explosion with its blast values (reach, push, damage) and goes.
// Depends on engine core/physics and explosionForce.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/prefab.h"

namespace game {

class rocket : public engine::Component {
 public:
  engine::Prefab explosion;  // carries explosionForce
  float radius = 5.0f;
  float power = 600.0f;
  float damage = 200.0f;
  float flightSeconds = 5.0f;

  void start() override;
  void onCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Task fuse();
  void explode();
  bool exploded = false;
};

}  // namespace game
