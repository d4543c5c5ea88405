// The accessibility settings: text size (the global text scale of every label), the crosshair's
// colour palette, captions of the objective texts and the audible cues, and vibration on hit and
// on damage. Each is read from the preference store through a guarded getter (a damaged or
// out-of-range value reads as its default, with a PREFS: warning), stored and applied at once by
// its setter, and put back to its default by the reset. What is in effect is held here for the
// parts that act on it every frame (crosshair paint, caption bar, vibration).
// Depends on game/core/saved_keys.h and engine/ui (Text's global scale).
#pragma once

#include "game/core/saved_keys.h"

namespace game {

inline constexpr int kTextSizeMinPercent = 90;
inline constexpr int kTextSizeMaxPercent = 150;
inline constexpr int kTextSizeStepPercent = 10;
inline constexpr int kCrosshairPaletteCount = 3;

struct AccessibilitySettings {
  int textSizePercent = 100;
  int crosshairPalette = 0;
  bool subtitles = false;  // captions are for those who ask for them, as in most games
  bool vibration = false;

  bool operator==(const AccessibilitySettings&) const = default;
};

/// The stored settings, each guarded.
AccessibilitySettings loadAccessibilitySettings(PreferenceStore& store = engine::prefs());
/// The settings in effect (the defaults until something is applied).
const AccessibilitySettings& accessibility();
/// Puts `settings` in effect at once; out-of-range fields are held in range first.
void applyAccessibility(AccessibilitySettings settings);
/// Reads the store and puts what it holds in effect (at start).
void applyStoredAccessibility(PreferenceStore& store = engine::prefs());

// Each setter holds its value in range (text size snapped to its steps), stores it and applies it.
void setTextSizePercent(int percent, PreferenceStore& store = engine::prefs());
void setCrosshairPalette(int palette, PreferenceStore& store = engine::prefs());
void setSubtitles(bool on, PreferenceStore& store = engine::prefs());
void setVibration(bool on, PreferenceStore& store = engine::prefs());
/// Stores and applies the defaults of every accessibility setting.
void resetAccessibilitySettings(PreferenceStore& store = engine::prefs());

}  // namespace game
