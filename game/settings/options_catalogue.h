// The options catalogue: every player setting of the settings panels as one entry — its saved key,
// caption, kind (toggle, slider, choice), range, default and the hook that applies it live, and
// the rows that open a screen of their own (the touch layout editor). The
// options page builds its rows from it; a new setting is one more entry in options_catalogue.cpp.
// Values are kept as floats here: a slider's is stored as a float (or an int when it counts whole
// numbers), a toggle's (0/1) and a choice's as ints — its index, or the value listed for it. Depends on the preference store (engine) and saved_keys.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace game {

enum class OptionGroup { Controls, Graphics, Accessibility, Adverts };
enum class OptionKind { Toggle, Slider, Choice };

struct Option {
  std::string_view key;
  std::string_view caption;
  OptionGroup group = OptionGroup::Controls;
  OptionKind kind = OptionKind::Toggle;
  float min = 0.0f, max = 1.0f, step = 1.0f;  // a choice runs 0..choices-1
  float fallback = 0.0f;
  std::vector<std::string_view> choices;  // captions of a choice
  void (*apply)(float value) = nullptr;   // makes the value take effect now
  std::vector<int> choiceValues;          // what a choice stores, by index; empty: the index itself
  bool wholeNumbers = false;              // a slider stored as an int
  std::string_view format = "{:.2f}";     // how the page shows a slider's value
  std::string (*refusal)(float value) = nullptr;  // why the page cannot take a value now; "" when it can
};

/// A row of the page that opens a screen of its own (the touch layout editor) instead of holding a
/// value: its button "<name>Btn" reads "EDIT".
struct OptionScreen {
  std::string_view name;     // the row "<name>Row", its "<name>Caption" and "<name>Btn"
  std::string_view caption;
  OptionGroup group = OptionGroup::Controls;
  std::string_view after;    // the key of the option it follows on the page
  void (*open)() = nullptr;
  void (*reset)(engine::PreferenceStore& store) = nullptr;        // its part of the group's RESET
  void (*applyStored)(engine::PreferenceStore& store) = nullptr;  // at start-up
};

/// Every option, in page order.
const std::vector<Option>& optionCatalogue();
/// Every screen row, in page order.
const std::vector<OptionScreen>& optionScreens();
/// The option stored under `key`, or null.
const Option* findOption(std::string_view key);
/// The group's tab caption ("CONTROLS", ...).
std::string_view groupCaption(OptionGroup group);
/// The groups that have at least one option, in tab order.
std::vector<OptionGroup> optionGroups();

/// The stored value; absent reads as the default, and a damaged value (wrong type, out of range,
/// not a number) reads as the default with a PREFS: warning.
float readOption(const Option& option, engine::PreferenceStore& store = engine::prefs());
/// `value` brought into range and onto the option's steps.
float snapOption(const Option& option, float value);
/// Stores the snapped value and applies it; returns what was stored.
float writeOption(const Option& option, float value, engine::PreferenceStore& store = engine::prefs());
/// The caption of a value as the page shows it ("ON", "1.5", a choice's caption).
std::string valueText(const Option& option, float value);

/// Stores and applies the defaults of one group, or of every option (screens' settings included).
void resetOptions(OptionGroup group, engine::PreferenceStore& store = engine::prefs());
void resetAllOptions(engine::PreferenceStore& store = engine::prefs());
/// Applies every stored value, the screens' too (at start-up, and after a store is swapped in).
void applyStoredOptions(engine::PreferenceStore& store = engine::prefs());

}  // namespace game
