// playercontroller: the player's movement and health. For now only what the level controller
// relies on — hit points, the Damage message, input on/off, the revive trigger at low health and
// the failure at zero — on a capsule that stands where the level puts it. Movement comes with the
// player issue. Depends on engine core and GameManager.
#pragma once

#include "engine/core/engine.h"

namespace game {

class playercontroller : public engine::Component {
 public:
  static inline engine::Ref<playercontroller> instance;
  float hitpoints = 100.0f;
  float maxhitpoints = 100.0f;
  bool respondstoInput = true;

  void Damage(float amount);

  void awake() override;
  void update() override;
  const engine::MessageTable* messageTable() const override;
};

}  // namespace game
