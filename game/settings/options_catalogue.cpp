/*
 * Holds the settings as a table built once, and does the reading, rounding, storing and applying
 * for all of them. Values travel as floats, a choice as its index, and become stored ints or
 * floats just at the preference store. A change is snapped, stored and then applied, in that
 * order, because some hooks read the store instead of their argument. Reading checks the range
 * first, so an out-of-range saved value is replaced by the default before a hook is called. Other
 * code keeps pointers to the entries, so the table must not change once built.
 */
#include "game/settings/options_catalogue.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/saved_keys.h"
#include "game/accessibility/accessibility_settings.h"
#include "game/accessibility/crosshair_palette.h"
#include "game/core/gamepad_bindings.h"
#include "game/quality/graphics_settings.h"
#include "game/scenes/gameplay_hud.h"
#include "game/settings/control_settings.h"
#include "game/settings/touch_layout_editor.h"

namespace game {

namespace {

constexpr int32_t kNoInt = std::numeric_limits<int32_t>::min();  // a damaged int reads as this: out of range

Option baseOption(std::string_view key, std::string_view caption, OptionGroup group, OptionKind kind, float fallback,
                  void (*apply)(float)) {
  Option o;
  o.key = key;
  o.caption = caption;
  o.group = group;
  o.kind = kind;
  o.fallback = fallback;
  o.apply = apply;
  return o;
}

// Relies on the struct's own range of 0 to 1 with step 1, which baseOption leaves alone, so
// snapping a toggle gives exactly 0 or 1.
Option toggle(std::string_view key, std::string_view caption, OptionGroup group, bool fallback,
              void (*apply)(float)) {
  return baseOption(key, caption, group, OptionKind::Toggle, fallback ? 1.0f : 0.0f, apply);
}

// The step must not be zero, because snapOption divides by it.
Option slider(std::string_view key, std::string_view caption, OptionGroup group, float min, float max,
              float step, float fallback, void (*apply)(float)) {
  Option o = baseOption(key, caption, group, OptionKind::Slider, fallback, apply);
  o.min = min;
  o.max = max;
  o.step = step;
  return o;
}

// The fallback is an index into the captions, not the value that gets stored.
Option choice(std::string_view key, std::string_view caption, OptionGroup group, std::vector<std::string_view> choices,
              float fallback, void (*apply)(float)) {
  Option o = baseOption(key, caption, group, OptionKind::Choice, fallback, apply);
  o.choices = std::move(choices);
  return o;
}

// The graphics and pad settings are stored here and re-read by their own parts, which take them from
// the store of the engine running: these hooks ignore the value.
void reapplyGraphics(float) { applyGraphicsSettings(); }
void reapplyPad(float) { applyPadSettings(); }

/// Puts the accessibility settings in effect with one field changed.
template <class Field>
void applyAccessibilityField(Field field, float value) {
  // Works on a copy of the current settings and applies the copy whole, so the other fields keep
  // their values.
  AccessibilitySettings settings = accessibility();
  // The member access is an lvalue, so decltype yields a reference type; stripping it gives the
  // plain field type to cast the float to.
  settings.*field = static_cast<std::remove_reference_t<decltype(settings.*field)>>(value);
  applyAccessibility(settings);
}

Option frameCapOption() {
  // The fallback 1 is the index of "60 FPS", which is saved as 60.
  Option o = choice(keys::OptFrameCap.name, "FRAME RATE", OptionGroup::Graphics, {"30 FPS", "60 FPS"}, 1.0f,
                    reapplyGraphics);
  o.choiceValues = {30, 60};
  // Captions and stored values are matched by index, so both lists must grow together.
  if (kUncappedOffered) {
    o.choices.push_back("UNCAPPED");
    o.choiceValues.push_back(kUncapped);
  }
  return o;
}

Option textSizeOption() {
  Option o = slider(keys::OptTextSizePct.name, "TEXT SIZE", OptionGroup::Accessibility,
                    static_cast<float>(kTextSizeMinPercent), static_cast<float>(kTextSizeMaxPercent),
                    static_cast<float>(kTextSizeStepPercent), 100.0f,
                    [](float v) { applyAccessibilityField(&AccessibilitySettings::textSizePercent, v); });
  o.wholeNumbers = true;
  o.format = "{:.0f}%";
  return o;
}

// The catalogue keeps these views for the rest of the run, so the palettes' captions must stay in
// memory that long.
std::vector<std::string_view> paletteCaptions() {
  std::vector<std::string_view> out;
  for (int i = 0; i < kCrosshairPaletteCount; ++i) out.emplace_back(crosshairPalette(i).caption);
  return out;
}

Option padLookOption() {
  Option o = slider(keys::OptPadLookSpeed.name, "PAD LOOK SPEED", OptionGroup::Controls, 60.0f, 480.0f, 20.0f,
                    180.0f, reapplyPad);
  o.format = "{:.0f}";
  return o;
}

/// A button scale the touch controls cannot take on this screen, with the layout in force, is refused.
std::string buttonScaleRefusal(float value) {
  // Tries the scale on a local copy, so the check happens before the live setting or the store is
  // touched.
  LayoutChoice choice = layoutInForce();
  choice.buttonScale = value;
  return layoutFault(gameplayThumbControls(), choice, hudArea());
}

// The options page asks the refusal hook before it writes; writeOption itself does not ask it, so
// another caller has to do so.
Option buttonScaleOption() {
  Option o = slider(keys::OptButtonScale.name, "BUTTON SIZE", OptionGroup::Controls, kButtonScaleMin, kButtonScaleMax,
                    kButtonScaleStep, 1.0f, [](float v) { touchSettings().buttonScale = v; });
  o.format = "{:.2f}x";
  o.refusal = buttonScaleRefusal;
  return o;
}

std::vector<OptionScreen> buildScreens() {
  // The last field is the key of the option this row follows, which puts it right after the button
  // size.
  OptionScreen layout{"TouchLayout", "TOUCH LAYOUT", OptionGroup::Controls, keys::OptButtonScale.name};
  layout.open = [] { openTouchLayoutEditor(); };
  // Clears the saved layout and the live one together; with just the first, the old places would
  // stay in force until the next load.
  layout.reset = [](engine::PreferenceStore& store) {
    storeTouchLayout({}, store);
    touchSettings().layout.clear();
  };
  layout.applyStored = [](engine::PreferenceStore& store) { touchSettings().layout = loadTouchLayout(store); };
  return {layout};
}

// Look factors multiply each look component's own rate, so 1.0 keeps the game's tuning.
std::vector<Option> buildCatalogue() {
  constexpr auto C = OptionGroup::Controls;
  constexpr auto G = OptionGroup::Graphics;
  constexpr auto A = OptionGroup::Accessibility;
  // The order here is the page order within each tab. Entries made by a helper function carry
  // their group inside that helper.
  return {
      slider(keys::OptLookSensX.name, "LOOK SPEED ACROSS", C, 0.2f, 3.0f, 0.1f, 1.0f,
             [](float v) { controlSettings().lookX = v; }),
      slider(keys::OptLookSensY.name, "LOOK SPEED UP/DOWN", C, 0.2f, 3.0f, 0.1f, 1.0f,
             [](float v) { controlSettings().lookY = v; }),
      slider(keys::OptAimSens.name, "AIM SPEED", C, 0.2f, 3.0f, 0.1f, 1.0f,
             [](float v) { controlSettings().aim = v; }),
      toggle(keys::OptInvertLook.name, "INVERT LOOK", C, false,
             [](float v) { controlSettings().invertLook = v != 0.0f; }),
      toggle(keys::OptLeftHanded.name, "LEFT-HANDED", C, false,
             [](float v) { controlSettings().leftHanded = v != 0.0f; }),
      buttonScaleOption(),
      slider(keys::OptPadDeadZone.name, "STICK DEAD ZONE", C, 0.05f, 0.5f, 0.05f, 0.2f, reapplyPad),
      padLookOption(),
      toggle(keys::OptPadInvertY.name, "INVERT PAD LOOK", C, false, reapplyPad),
      frameCapOption(),
      toggle(keys::OptBatterySaver.name, "BATTERY SAVER", G, false, reapplyGraphics),
      choice(keys::OptQualityPreset.name, "GRAPHICS QUALITY", G, {"LOW", "MEDIUM", "HIGH"}, 1.0f, reapplyGraphics),
      textSizeOption(),
      choice(keys::OptCrosshairPalette.name, "CROSSHAIR COLOURS", A, paletteCaptions(), 0.0f,
             [](float v) { applyAccessibilityField(&AccessibilitySettings::crosshairPalette, v); }),
      toggle(keys::OptSubtitles.name, "SUBTITLES", A, false,
             [](float v) { applyAccessibilityField(&AccessibilitySettings::subtitles, v); }),
      toggle(keys::OptVibration.name, "VIBRATION", A, false,
             [](float v) { applyAccessibilityField(&AccessibilitySettings::vibration, v); }),
  };
}

// Both store and readOption decide by this test, so a value is read back with the same type it was
// written with.
bool storedAsInt(const Option& option) { return option.kind != OptionKind::Slider || option.wholeNumbers; }

/// A choice's index for the value it stored; -1 for one it does not list.
float choiceIndex(const Option& option, int32_t stored) {
  for (size_t i = 0; i < option.choiceValues.size(); ++i)
    if (option.choiceValues[i] == stored) return static_cast<float>(i);
  return -1.0f;
}

/// What the store holds for `value` (a choice's listed value in place of its index).
int32_t storedInt(const Option& option, float value) {
  // Expects a snapped, non-negative value. Frame rate index 1 is stored as 60; an option without
  // listed values has an empty list, so the rounded number itself is stored, such as 110 for a
  // text size of 110.
  const auto i = static_cast<size_t>(value);
  return i < option.choiceValues.size() ? option.choiceValues[i] : static_cast<int32_t>(std::lround(value));
}

// A choice's upper limit comes from its captions, so three captions give 2; its max field is not
// used.
float maxOf(const Option& option) {
  return option.kind == OptionKind::Choice ? static_cast<float>(option.choices.size()) - 1.0f : option.max;
}

// Checks the range but not the steps, so a saved slider value between two steps is read as it
// stands.
bool inRange(const Option& option, float value) {
  return std::isfinite(value) && value >= option.min && value <= maxOf(option);
}

void store(const Option& option, float value, engine::PreferenceStore& prefs) {
  if (storedAsInt(option)) prefs.setInt(option.key, storedInt(option, value));
  else prefs.setFloat(option.key, value);
}

void applyValue(const Option& option, float value) {
  if (option.apply) option.apply(value);
}

}  // namespace

// Built on the first call and kept until the program ends, which is what lets findOption and the
// page's rows hand out and hold addresses of entries.
const std::vector<Option>& optionCatalogue() {
  static const std::vector<Option> catalogue = buildCatalogue();
  return catalogue;
}

const std::vector<OptionScreen>& optionScreens() {
  static const std::vector<OptionScreen> screens = buildScreens();
  return screens;
}

const Option* findOption(std::string_view key) {
  for (const Option& o : optionCatalogue())
    if (o.key == key) return &o;
  return nullptr;
}

std::string_view groupCaption(OptionGroup group) {
  switch (group) {
    case OptionGroup::Controls: return "CONTROLS";
    case OptionGroup::Graphics: return "GRAPHICS";
    case OptionGroup::Accessibility: return "ACCESSIBILITY";
    case OptionGroup::Adverts: return "ADVERTS";
  }
  return "";
}

// The outer loop sets the tab order and the break adds a group once however many options it has.
// No entry uses the Adverts group, so it yields no tab.
std::vector<OptionGroup> optionGroups() {
  std::vector<OptionGroup> groups;
  for (OptionGroup g : {OptionGroup::Controls, OptionGroup::Graphics, OptionGroup::Accessibility, OptionGroup::Adverts})
    for (const Option& o : optionCatalogue())
      if (o.group == g) {
        groups.push_back(g);
        break;
      }
  return groups;
}

float readOption(const Option& option, engine::PreferenceStore& prefs) {
  // A missing key is the normal state before the first change, so it returns the default without a
  // warning.
  if (!prefs.hasKey(option.key)) return option.fallback;
  // The int is kept apart from the float because a choice's listed values are compared as ints
  // below.
  const int32_t stored = storedAsInt(option) ? prefs.getInt(option.key, kNoInt) : 0;
  // The fallback passed here is not a number, so a float the store cannot give fails inRange and
  // ends in the warning.
  float value = storedAsInt(option) ? static_cast<float>(stored)
                                    : prefs.getFloat(option.key, std::numeric_limits<float>::quiet_NaN());
  if (!option.choiceValues.empty()) value = choiceIndex(option, stored);
  if (inRange(option, value)) return value;
  engine::logWarning("PREFS: saved {} is damaged or outside {}..{}; using {}", option.key, option.min,
                     maxOf(option), option.fallback);
  return option.fallback;
}

float snapOption(const Option& option, float value) {
  // Must come first: fmax and fmin drop a NaN operand, so it would silently turn into the minimum
  // instead of the default.
  if (!std::isfinite(value)) return option.fallback;
  const float clamped = std::fmin(std::fmax(value, option.min), maxOf(option));
  const float steps = std::round((clamped - option.min) / option.step);
  // Rounding up, or float error in the multiplication, can land just above the maximum; without
  // this second limit the stored value would read back as damaged.
  return std::fmin(option.min + steps * option.step, maxOf(option));
}

float writeOption(const Option& option, float value, engine::PreferenceStore& prefs) {
  const float snapped = snapOption(option, value);
  // Must precede the hook: the graphics and pad hooks ignore their argument and read the store, so
  // the other order would apply the previous value.
  store(option, snapped, prefs);
  applyValue(option, snapped);
  return snapped;
}

std::string valueText(const Option& option, float value) {
  switch (option.kind) {
    case OptionKind::Toggle: return value != 0.0f ? "ON" : "OFF";
    case OptionKind::Choice: {
      const auto i = static_cast<size_t>(value);
      // An index past the last caption shows as empty text instead of reading beyond the list.
      return i < option.choices.size() ? std::string(option.choices[i]) : "";
    }
    // The format is data in the entry, so fmt cannot check it at compile time and needs the
    // runtime wrapper. With "{:.0f}%", 110 shows as "110%".
    case OptionKind::Slider: return fmt::format(fmt::runtime(option.format), value);
  }
  return "";
}

// Writes the defaults as stored values instead of removing the keys, and goes through writeOption
// so that each one also takes effect.
void resetOptions(OptionGroup group, engine::PreferenceStore& prefs) {
  for (const Option& o : optionCatalogue())
    if (o.group == group) writeOption(o, o.fallback, prefs);
  for (const OptionScreen& s : optionScreens())
    if (s.group == group && s.reset) s.reset(prefs);
}

void resetAllOptions(engine::PreferenceStore& prefs) {
  // The groups are gathered from the options, so a screen row is reached just when its group also
  // has an option.
  for (OptionGroup g : optionGroups()) resetOptions(g, prefs);
}

void applyStoredOptions(engine::PreferenceStore& prefs) {
  // Applies without writing back, so a damaged value stays in the store and warns again at the
  // next read.
  for (const Option& o : optionCatalogue()) applyValue(o, readOption(o, prefs));
  for (const OptionScreen& s : optionScreens())
    if (s.applyStored) s.applyStored(prefs);
}

}  // namespace game
