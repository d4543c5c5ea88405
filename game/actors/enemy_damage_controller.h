// EnemyDamageController: an enemy's health on its root object, as the waves spawn it: damage through
// the "Damage" message (or a head shot through HeadShot), and at zero health one kill report to the
// level controller, then the body goes at once. The whole enemy is one target: there are no hit
// zones, ragdolls or drops. Depends on engine core and GameManager.
#pragma once

#include "engine/core/engine.h"

namespace game {

class EnemyDamageController : public engine::Component {
 public:
  float Health = 100.0f;
  static inline bool isHeadSot = false;

  void Damage(float amount);
  /// A hit that kills outright and counts as a head shot.
  void HeadShot();
  bool dead() const { return isDead; }

  const engine::MessageTable* messageTable() const override;

 private:
  void die(bool headShot);
  bool isDead = false;
};

}  // namespace game
