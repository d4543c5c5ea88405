/*
 * Turns the saved pad settings into the bindings the engine's Gamepads uses. Loading checks each
 * stored value on its own, two builders lay the settings over a fixed button set, and
 * usePadBindings picks a set and installs it. Which set is active is not stored here:
 * applyPadSettings infers it from the installed bindings.
 */
#include "game/core/gamepad_bindings.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"

namespace game {
namespace {

using engine::PadAxis;
using engine::PadBindings;
using engine::PadButton;

/// A stored float in [min, max], or `fallback` (with a warning when something unusable is stored).
float guardedFloat(const FloatKey& key, float min, float max, float fallback, engine::PreferenceStore& store) {
  // A key never saved is normal, so it takes the default without a warning.
  if (!store.hasKey(key.name)) return fallback;
  // NaN as the read default cannot pass the range test below, so an unreadable value ends in the
  // warning instead of passing for a real setting.
  const float v = store.getFloat(key.name, std::numeric_limits<float>::quiet_NaN());
  if (std::isfinite(v) && v >= min && v <= max) return v;
  engine::logWarning("PREFS: saved {} is not a number from {} to {}; using {}", key.name, min, max, fallback);
  return fallback;
}

bool guardedFlag(const IntKey& key, bool fallback, engine::PreferenceStore& store) {
  if (!store.hasKey(key.name)) return fallback;
  // -1 is neither flag value, so a failed read also reaches the warning.
  const int32_t v = store.getInt(key.name, -1);
  if (v == 0 || v == 1) return v == 1;
  engine::logWarning("PREFS: saved {} is not 0 or 1; using {}", key.name, fallback ? 1 : 0);
  return fallback;
}

PadBindings withSettings(PadBindings b, const PadSettings& s) {
  b.deadZone = s.deadZone;
  // Converts degrees to look-axis units: 180 degrees a second / 6 gives a rate of 30.
  b.lookRate = s.lookDegreesPerSecond / kDegreesPerLookUnit;
  b.invertLookY = s.invertLook;
  return b;
}

// The play set binds buttons and the menu set binds none, so an empty list means menus. Adding a
// button to the menu set would break this test.
bool inPlaySet(const engine::Gamepads& pads) { return !pads.bindings().buttons.empty(); }

}  // namespace

PadSettings loadPadSettings(engine::PreferenceStore& store) {
  const PadSettings d;
  return {.deadZone = guardedFloat(keys::OptPadDeadZone, kPadDeadZoneMin, kPadDeadZoneMax, d.deadZone, store),
          .lookDegreesPerSecond =
              guardedFloat(keys::OptPadLookSpeed, kPadLookSpeedMin, kPadLookSpeedMax, d.lookDegreesPerSecond, store),
          .invertLook = guardedFlag(keys::OptPadInvertY, d.invertLook, store)};
}

void savePadSettings(const PadSettings& settings, engine::PreferenceStore& store) {
  keys::OptPadDeadZone.set(settings.deadZone, store);
  keys::OptPadLookSpeed.set(settings.lookDegreesPerSecond, store);
  keys::OptPadInvertY.set(settings.invertLook ? 1 : 0, store);
}

void resetPadSettings(engine::PreferenceStore& store) {
  savePadSettings(PadSettings{}, store);
  applyPadSettings();
}

PadBindings padPlayBindings(const PadSettings& settings) {
  return withSettings({.buttons = {{PadButton::A, "Jump"}, {PadButton::B, "Crouch"}, {PadButton::X, "Reload"},
                                   {PadButton::Y, "ThrowGrenade"}, {PadButton::RightShoulder, "NextGun"},
                                   {PadButton::LeftShoulder, "PreviousGun"}, {PadButton::RightStick, "Melee"}},
                       .triggers = {{PadAxis::RightTrigger, "Fire1"}, {PadAxis::LeftTrigger, "Aim"}},
                       .backButtons = {PadButton::Back},
                       .moveX = "Horizontal",
                       .moveY = "Vertical",
                       .lookX = "Mouse X",
                       .lookY = "Mouse Y"},
                      settings);
}

PadBindings padMenuBindings(const PadSettings& settings) {
  return withSettings({.backButtons = {PadButton::B, PadButton::Back}}, settings);
}

void applyPadSettings() {
  engine::Gamepads* pads = engine::Gamepads::instance();
  // Reinstalls the set already in use, so changing a setting in a menu does not switch on the play
  // buttons.
  if (pads) usePadBindings(inPlaySet(*pads));
}

void usePadBindings(bool inPlay) {
  engine::Gamepads* pads = engine::Gamepads::instance();
  if (!pads) return;
  // Read from the store at every switch, so a changed setting must be saved before this call.
  const PadSettings settings = loadPadSettings();
  pads->setBindings(inPlay ? padPlayBindings(settings) : padMenuBindings(settings));
}

}  // namespace game
