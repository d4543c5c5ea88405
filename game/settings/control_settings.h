// The control settings as the level uses them: look factors, invert, the left-handed mirror, the
// button scale and the player's touch layout. The options catalogue and the layout editor fill them
// from the store and change them live; the look components and the HUD's TouchLayoutKeeper read
// them every frame. Depends on touch_layout.h.
#pragma once

#include "game/settings/touch_layout.h"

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

/// The touch controls' own settings, from the options page and the layout editor.
struct TouchSettings {
  float buttonScale = 1.0f;  // every touch control's size and distance from its corner
  TouchLayout layout;        // the player's own places, sizes and opacities
};
TouchSettings& touchSettings();

/// Where the settings in force put the touch controls.
LayoutChoice layoutInForce();

/// Degrees of yaw for a "Mouse X" input: input x rate x the horizontal (or, aiming, the aim) factor.
float yawTurn(float input, float rate, bool aiming);
/// Degrees of pitch for a "Mouse Y" input, with the vertical (or aim) factor and the invert.
float pitchTurn(float input, float rate, bool aiming);

}  // namespace game
