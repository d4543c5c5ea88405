// ZombieAI: the melee enemy. Each frame it measures the distance to the player and casts one sight
// ray at him; beyond PlayerDetectDistance it stands, within shootRange with sight it stands and
// strikes (Damage on the player's playercontroller every shootDelay seconds, the timer kept between
// attacks), otherwise it runs at him by its navigation agent. It drives the animator's "isRun" and
// "Shoot" bools. There is no shared alarm: a zombie reacts to distance alone.
// Depends on engine core/physics/nav/animation, GameManager (the player) and playercontroller.
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"

namespace game {

class ZombieAI : public engine::Component {
 public:
  // ---- set in the scene ------------------------------------------------------------------------
  engine::Ref<engine::Animator> thisAnimator;
  float PlayerDetectDistance = 60.0f;
  float shootRange = 10.0f;  // widened once before the first frame to a random value in [r, 2r]
  float damage = 50.0f;
  engine::Ref<engine::Transform> LookAter;  // turned to face the player while striking

  void start() override;
  void update() override;

  /// Whether this frame's sight ray reached the player (or a "Body" zone) first.
  bool playerOnFront() const { return isPlayerOnFront; }

 private:
  bool seesPlayer(const engine::Vec3& eye, const engine::Vec3& player);
  void stand();
  void attack(const engine::Vec3& player);
  void chase(const engine::Vec3& player);
  void setPose(bool run, bool strike);

  engine::Ref<engine::NavMeshAgent> thisAgent;
  float tempDistance = 0.0f;
  float shootDelay = 2.0f;
  float shootDelayTemp = 0.0f;
  engine::Ref<engine::Transform> PlayerTransform;
  bool isPlayerOnFront = false;
  engine::RaycastHit hit;
};

}  // namespace game
