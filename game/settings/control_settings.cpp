#include "game/settings/control_settings.h"

namespace game {

ControlSettings& controlSettings() {
  static ControlSettings settings;
  return settings;
}

float yawTurn(float input, float rate, bool aiming) {
  const ControlSettings& c = controlSettings();
  return input * rate * (aiming ? c.aim : c.lookX);
}

float pitchTurn(float input, float rate, bool aiming) {
  const ControlSettings& c = controlSettings();
  const float sign = c.invertLook ? -1.0f : 1.0f;
  return sign * input * rate * (aiming ? c.aim : c.lookY);
}

}  // namespace game
