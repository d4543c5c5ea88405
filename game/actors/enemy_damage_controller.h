// EnemyDamageController: an enemy's health on its root object. Its hit zones (BodyPartsDamage) pass
// their damage to DamageMain; any damage raises the alarm that sends every enemy after the player,
// and at zero health the enemy dies once: the kill popup for a body kill, the ragdoll that replaces
// the figure, one kill report to the level controller, one dropped item, and the figure goes at the
// end of the frame. Depends on engine core and physics, EnemyAIController's alarm flag and
// GameManager.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"

namespace game {

class EnemyDamageController : public engine::Component {
 public:
  float Health = 100.0f;
  engine::Prefab DeadbodyReplacement;               // the ragdoll; none: no body is left
  std::vector<engine::Prefab> RewardSpawnOnDeath;   // one of them is dropped; none: nothing drops
  engine::Prefab Kill;                              // the body kill's popup; none: no popup
  /// True while the kill about to be counted is a head shot; shared by every enemy.
  static inline bool isHeadSot = false;

  static constexpr float kHeadShotDamage = 500.0f;
  static constexpr float kPopupSeconds = 1.0f;
  static constexpr float kRagdollSeconds = 3.0f;
  static constexpr float kDropSeconds = 10.0f;
  static constexpr float kMaxRagdollPush = 2.0f;  // the impulse along the enemy's forward lies in ±this
  static constexpr float kDropHeight = 0.5f;

  /// Takes `value` off the health; dies at zero or below. Ignored once dead.
  void DamageMain(float value);
  /// The head-shot bullet's hit: deals 500, and a kill it makes is counted as a head shot.
  void HeadShot();
  bool dead() const { return isDead; }

 private:
  void die();
  void showKillPopup(const engine::Vec3& at) const;
  void replaceWithRagdoll(const engine::Vec3& at) const;
  void dropReward(const engine::Vec3& at) const;

  bool isDead = false;
};

}  // namespace game
