#include "game/cameras/player_cam_controler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "game/settings/control_settings.h"

namespace game {

// A look axis that is not a number must not leave the camera stuck on NaN angles for good.
float PlayerCamControler::clampPitch(float degrees) {
  return std::isnan(degrees) ? 0.0f : std::clamp(degrees, -90.0f, 90.0f);
}

float PlayerCamControler::wrapYaw(float degrees) {
  // fmod rather than repeated steps: a huge look delta costs no more than a small one.
  if (!std::isfinite(degrees)) return 0.0f;
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped >= 360.0f ? 0.0f : wrapped;  // a tiny negative value rounds up to 360 when shifted
}

void PlayerCamControler::update() {
  using engine::Input;
  pitch = clampPitch(pitch - pitchTurn(Input::getAxis("Mouse Y"), speedV, false));
  yaw = wrapYaw(yaw + yawTurn(Input::getAxis("Mouse X"), speedH, false));
  transform().setEulerAngles({pitch, yaw, 0.0f});
}

}  // namespace game
