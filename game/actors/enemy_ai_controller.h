// EnemyAIController: the soldiers' behaviour arrives with the enemy AI; today the class holds the
// alarm flag that every damaged enemy raises (EnemyDamageController) and the AI will read to chase
// the player. Depends on engine core.
#pragma once

#include "engine/core/component.h"

namespace game {

class EnemyAIController : public engine::Component {
 public:
  /// Shared by every enemy: true once any enemy has taken damage.
  static inline bool isPlayerDetected = false;
};

}  // namespace game
