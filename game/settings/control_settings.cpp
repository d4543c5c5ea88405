/*
 * Keeps the settings in two function-local statics and hands out references, so a change made
 * through one is used by the next turn or layout call.
 */
#include "game/settings/control_settings.h"

namespace game {

ControlSettings& controlSettings() {
  static ControlSettings settings;
  return settings;
}

TouchSettings& touchSettings() {
  static TouchSettings settings;
  return settings;
}

LayoutChoice layoutInForce() {
  const TouchSettings& t = touchSettings();
  return {&t.layout, t.buttonScale, controlSettings().leftHanded};
}

float yawTurn(float input, float rate, bool aiming) {
  const ControlSettings& c = controlSettings();
  return input * rate * (aiming ? c.aim : c.lookX);
}

float pitchTurn(float input, float rate, bool aiming) {
  const ControlSettings& c = controlSettings();
  const float sign = c.invertLook ? -1.0f : 1.0f;
  // The invert holds while aiming too: input 2, rate 3 and aim 0.5 give -3 when inverted.
  return sign * input * rate * (aiming ? c.aim : c.lookY);
}

}  // namespace game
