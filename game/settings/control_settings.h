// The control settings as the level uses them: look factors, invert and the left-handed
// mirror. The options catalogue fills them from the store and its hooks change them
// live; the look components and the HUD's TouchMirror read them every frame. Depends on nothing.
#pragma once

namespace game {

struct ControlSettings {
  float lookX = 1.0f;        // horizontal look, times the component's own rate
  float lookY = 1.0f;        // vertical look
  float aim = 1.0f;          // both axes while aiming
  bool invertLook = false;   // vertical look turns the other way
  bool leftHanded = false;   // touch controls mirrored left to right
};

/// The settings in force. Defaults until the catalogue applies the stored values.
ControlSettings& controlSettings();

/// Degrees of yaw for a "Mouse X" input: input x rate x the horizontal (or, aiming, the aim) factor.
float yawTurn(float input, float rate, bool aiming);
/// Degrees of pitch for a "Mouse Y" input, with the vertical (or aim) factor and the invert.
float pitchTurn(float input, float rate, bool aiming);

}  // namespace game
