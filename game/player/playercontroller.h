// playercontroller: the player's health on a capsule that stands where the level puts it: hit
// points, the Damage message, the input switch the level turns off when it is won, the revive
// offer at low health and the failure at zero. It does not move the player. Depends on engine core
// and GameManager.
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
