// EnemyAIController: an enemy soldier's mind, on its root beside its navigation agent and its
// EnemyDamageController. Every frame it measures the distance to the player and casts one sight
// ray, then stands idle, chases the player with the agent, stands to fire, or backs off to fire
// when the player is closer than 5 m; while it sees the player it fires bursts of physical bullets
// (EnemyBullet) from its muzzle. Once any enemy is hurt the shared alarm flag makes every enemy
// count as detected; every newly placed enemy clears it. It drives the animator's "isRun",
// "isBackward" and the aim-in blend "Shoot".
// Depends on engine core, physics (ray casts, rigid bodies), nav (NavMeshAgent), animation
// (Animator) and GameManager (the player).
#pragma once

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/physics.h"

namespace game {

class EnemyAIController : public engine::Component {
 public:
  engine::Ref<engine::Transform> LookAter;             // turned to face the player while firing
  engine::Ref<engine::Animator> thisAnimator;
  engine::Prefab BulletObj;                            // carries an EnemyBullet and a rigid body
  engine::Ref<engine::Transform> BackwardsPoint;       // walked to when the player comes too close
  engine::Ref<engine::Transform> BulletInitializePoint;  // the muzzle; unset: neither aims nor fires
  float PlayerDetectDistance = 30.0f;
  float shootRange = 10.0f;  // replaced before the first frame by a draw in [shootRange, 2 × shootRange]

  /// Shared by every enemy: true once any enemy has taken damage.
  static inline bool isPlayerDetected = false;

  static constexpr int kBurst = 3;
  static constexpr float kBurstWait = 0.2f;
  static constexpr float kMinShootDelay = 1.0f, kMaxShootDelay = 2.0f;
  static constexpr float kBackOffDistance = 5.0f;  // closer than this the soldier backs away
  static constexpr float kEyeHeight = 1.0f;        // the sight ray starts this far up the enemy
  static constexpr float kMinAimLift = 1.0f, kMaxAimLift = 1.2f;  // the muzzle aims this far above the player
  static constexpr float kAimInRate = 2.0f;        // the aim-in blend takes 1 / this seconds
  static constexpr float kBulletImpulse = 100.0f;

  void start() override;
  void update() override;

  /// The last sight ray that hit anything found the player (or a body).
  bool seesPlayer() const { return isPlayerOnFront; }
  float firingRange() const { return shootRange; }
  /// The player to find and fight, for a scene without a level controller to hand it over.
  void setPlayer(engine::Ref<engine::Transform> player) { PlayerTransform = std::move(player); }
  float burstInterval() const { return shootDelay; }

 private:
  void lookForPlayer();
  void standAndFire();
  void chase();
  void idle();
  void faceThePlayer();
  void faceAlongThePath();
  void Shoot();
  engine::Task Shooting();
  engine::Task aimIn();
  void Fire();
  void setRun(bool on);
  void setBackward(bool on);
  engine::Vec3 playerPosition() const { return PlayerTransform->position(); }

  engine::Ref<engine::NavMeshAgent> thisAgent;
  float tempDistance = 0.0f;
  int burst = kBurst;
  float shootDelay = kMinShootDelay;
  float burstWait = kBurstWait;
  float shootDelayTemp = 0.0f;
  engine::Ref<engine::Transform> PlayerTransform;
  bool flag = false;  // the aim-in blend has run once
  bool isPlayerOnFront = false;
  engine::RaycastHit hit;
};

}  // namespace game
