/*
 * Holds the one set of accessibility settings the program acts on and moves values between it and
 * the preference store. Loading checks each number against its range and falls back to the key's
 * default, while every change goes through applyAccessibility, which brings the fields into range,
 * replaces the held set and updates the global text scale. The setters apply first and store
 * second, so the numbers are saved as they were held.
 */
#include "game/accessibility/accessibility_settings.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/text.h"

namespace game {

namespace {

const AccessibilitySettings kDefaults;

// Built on first use, so a caller running during static initialisation still gets a constructed
// object.
AccessibilitySettings& inEffect() {
  static AccessibilitySettings current;
  return current;
}

// A value out of range becomes the key's fallback, not the nearest bound: a saved text size of 400
// does not read as 150. The store keeps the bad value until something writes that key.
int readInRange(const IntKey& key, int lo, int hi, PreferenceStore& store) {
  const int value = key.get(store);
  if (value >= lo && value <= hi) return value;
  engine::logWarning("PREFS: saved {} {} is outside {}..{}; using {}", key.name, value, lo, hi, key.fallback);
  return key.fallback;
}

bool readSwitch(const IntKey& key, PreferenceStore& store) { return readInRange(key, 0, 1, store) == 1; }

// Adding half a step before the integer division rounds to the nearest step, halves upward: 114
// gives (24 + 5) / 10 = 2 and so 110, while 115 gives 3 and so 120. Clamping first keeps the
// dividend from going negative.
int snappedTextSize(int percent) {
  const int clamped = std::clamp(percent, kTextSizeMinPercent, kTextSizeMaxPercent);
  const int steps = (clamped - kTextSizeMinPercent + kTextSizeStepPercent / 2) / kTextSizeStepPercent;
  return kTextSizeMinPercent + steps * kTextSizeStepPercent;
}

int heldPalette(int palette) { return std::clamp(palette, 0, kCrosshairPaletteCount - 1); }

void store(const AccessibilitySettings& s, PreferenceStore& prefs) {
  keys::OptTextSizePct.set(s.textSizePercent, prefs);
  keys::OptCrosshairPalette.set(s.crosshairPalette, prefs);
  keys::OptSubtitles.set(s.subtitles ? 1 : 0, prefs);
  keys::OptVibration.set(s.vibration ? 1 : 0, prefs);
}

}  // namespace

AccessibilitySettings loadAccessibilitySettings(PreferenceStore& store) {
  AccessibilitySettings s;
  // Only the range is checked here, so a stored 104 loads as 104 and becomes 100 when applied.
  s.textSizePercent = readInRange(keys::OptTextSizePct, kTextSizeMinPercent, kTextSizeMaxPercent, store);
  s.crosshairPalette = readInRange(keys::OptCrosshairPalette, 0, kCrosshairPaletteCount - 1, store);
  s.subtitles = readSwitch(keys::OptSubtitles, store);
  s.vibration = readSwitch(keys::OptVibration, store);
  return s;
}

const AccessibilitySettings& accessibility() { return inEffect(); }

void applyAccessibility(AccessibilitySettings settings) {
  settings.textSizePercent = snappedTextSize(settings.textSizePercent);
  settings.crosshairPalette = heldPalette(settings.crosshairPalette);
  inEffect() = settings;
  engine::Text::setGlobalScale(static_cast<float>(settings.textSizePercent) / 100.0f);
}

void applyStoredAccessibility(PreferenceStore& store) { applyAccessibility(loadAccessibilitySettings(store)); }

// Each applies a copy of what is in effect with one field changed, then stores that field as held.
void setTextSizePercent(int percent, PreferenceStore& store) {
  AccessibilitySettings s = accessibility();
  s.textSizePercent = percent;
  applyAccessibility(s);
  // Read back after applying, so a request for 97 is saved as 100.
  keys::OptTextSizePct.set(accessibility().textSizePercent, store);
}

void setCrosshairPalette(int palette, PreferenceStore& store) {
  AccessibilitySettings s = accessibility();
  s.crosshairPalette = palette;
  applyAccessibility(s);
  keys::OptCrosshairPalette.set(accessibility().crosshairPalette, store);
}

void setSubtitles(bool on, PreferenceStore& store) {
  AccessibilitySettings s = accessibility();
  s.subtitles = on;
  applyAccessibility(s);
  keys::OptSubtitles.set(on ? 1 : 0, store);
}

void setVibration(bool on, PreferenceStore& store) {
  AccessibilitySettings s = accessibility();
  s.vibration = on;
  applyAccessibility(s);
  keys::OptVibration.set(on ? 1 : 0, store);
}

// The parameter is named prefs because one named store would hide the helper called here. The
// defaults can be stored before they are applied, being already in range and on a step.
void resetAccessibilitySettings(PreferenceStore& prefs) {
  store(kDefaults, prefs);
  applyAccessibility(kDefaults);
}

}  // namespace game
