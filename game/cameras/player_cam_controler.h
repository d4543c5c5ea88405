// PlayerCamControler: a free mouse-look camera. Every frame the "Mouse X" and "Mouse Y" axes turn
// it; the pitch stops at straight up and straight down and the yaw stays within [0, 360), so the
// angles never grow without bound however long the player turns one way. The control settings
// (look factors, invert) scale the turn.
// Depends on the engine core, engine/input and game/settings/control_settings.h.
#pragma once

#include "engine/core/engine.h"

namespace game {

class PlayerCamControler : public engine::Component {
 public:
  float speedH = 2.0f;
  float speedV = 2.0f;

  void update() override;

  float currentYaw() const { return yaw; }
  float currentPitch() const { return pitch; }

  /// The pitch limited to [-90, 90] degrees.
  static float clampPitch(float degrees);
  /// The yaw brought into [0, 360) degrees.
  static float wrapYaw(float degrees);

 private:
  float yaw = 0.0f;
  float pitch = 0.0f;
};

}  // namespace game
