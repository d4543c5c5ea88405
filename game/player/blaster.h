// blaster: the gun that fires only on the fire input. A shot is the fire state and then the pump
// state with the casing, so the two states' lengths set the rate. The aim latches: each press of
// "Aim" (the HUD aim control or the right mouse button) or a tap bound to AimToggle flips it. It
// leaves the level's head-shot switch as it is. Both the main and the gun camera follow the aim.
// Depends on GunBase.
#pragma once

#include "game/player/gun_base.h"

namespace game {

class blaster : public GunBase {
 public:
  /// Flips the aim; bound to the HUD's aim control.
  void AimToggle() { isAiming = !isAiming; }
  bool aiming() const { return isAiming; }

  void update() override;
  const engine::MessageTable* messageTable() const override;

 protected:
  void fire() override { pumpActionFire(true); }

 private:
  bool isAiming = false;
};

}  // namespace game
