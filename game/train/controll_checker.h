// ControllChecker: the one flag that allows or blocks rail switching for the whole game, and the
// trigger volume that blocks it when the player enters (past the last point where a choice counts).
// `TriggerCheckker` allows switching again and makes a junction pair current. Depends on engine
// core/physics and SwtichController.
#pragma once

#include "engine/core/engine.h"
#include "engine/physics/collider.h"

namespace game {

class ControllChecker : public engine::Component {
 public:
  /// True allows switching. One flag for the process: it survives scene loads.
  static inline bool train_Trigger = true;

  void onEnable() override { train_Trigger = true; }
  void start() override { train_Trigger = true; }
  void onTriggerEnter(engine::Collider& other) override;

  /// Allows switching and makes pair `value` current on the scene's SwtichController.
  void TriggerCheckker(int value);
};

}  // namespace game
