// The game's pad: which controller buttons, sticks and triggers hold its named buttons and move
// its axes, and the player's pad settings (dead zone, look speed, inverted look) kept in the
// preference store. Two sets: in play (A Jump, B Crouch, X Reload, Y ThrowGrenade, shoulders
// PreviousGun/NextGun, right trigger Fire1, left trigger Aim, right stick click Melee, the left
// stick moving, the right one looking, Back the back key) and in menus (B and Back the back key;
// the UI's navigation reads the d-pad, left stick and A itself). Start pauses a level through
// TouchControlsHider, which also switches between the two sets.
// Depends on engine/input (Gamepads) and saved_keys.h.
#pragma once

#include "engine/input/gamepad.h"
#include "game/core/saved_keys.h"

namespace game {

struct PadSettings {
  float deadZone = 0.2f;                // of the stick's length
  float lookDegreesPerSecond = 180.0f;  // turn at full deflection, at the player's normal look sensitivity
  bool invertLook = false;
  bool operator==(const PadSettings&) const = default;
};

inline constexpr float kPadDeadZoneMin = 0.05f, kPadDeadZoneMax = 0.5f;
inline constexpr float kPadLookSpeedMin = 60.0f, kPadLookSpeedMax = 480.0f;
/// Degrees the player turns per look-axis unit at its normal sensitivity (playerrotate's and
/// camerarotate's 6): what makes the pad's look speed read in degrees a second.
inline constexpr float kDegreesPerLookUnit = 6.0f;

/// The stored settings; a value out of range or of the wrong type falls back to its default
/// with a PREFS: warning.
PadSettings loadPadSettings(engine::PreferenceStore& store = engine::prefs());
void savePadSettings(const PadSettings& settings, engine::PreferenceStore& store = engine::prefs());
/// Stores the defaults and applies them.
void resetPadSettings(engine::PreferenceStore& store = engine::prefs());

engine::PadBindings padPlayBindings(const PadSettings& settings);
engine::PadBindings padMenuBindings(const PadSettings& settings);

/// Hands the stored settings to the current engine's Gamepads, in the set it is using (the menu
/// set when it has none yet): call it after a pad setting changes.
void applyPadSettings();
/// Switches the current engine's Gamepads to the play or the menu set, with the stored settings.
void usePadBindings(bool inPlay);

}  // namespace game
