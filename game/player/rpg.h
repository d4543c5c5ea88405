// RPG: the rocket launcher of the automatic-fire family. A shot launches a rocket from the launch
// point along its forward axis (the rocket body from the template, with a rocket component carrying
// the blast values) instead of casting rays; there is no casing. It reloads as the generic gun,
// and head shots are off while it is in hand. Depends on genericShooter and rocket.
#pragma once

#include "engine/core/prefab.h"
#include "game/player/generic_shooter.h"
#include "game/player/gun_roster.h"

namespace game {

class RPG : public genericShooter {
 public:
  engine::Prefab rocketBody;  // mesh, rigid body and collider only
  engine::Prefab explosion;   // carries explosionForce
  engine::Ref<engine::Transform> projectilePos;
  GunProjectile projectile;  // launch speed and blast values

  void onEnable() override { setHeadShots(false); }
  void start() override { GunBase::start(); }

 protected:
  void discharge(const engine::Ref<engine::Transform>& from) override;
};

}  // namespace game
