#include "game/settings/options_catalogue.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/core/saved_keys.h"
#include "game/settings/control_settings.h"

namespace game {

namespace {

constexpr int32_t kNoInt = std::numeric_limits<int32_t>::min();  // a damaged int reads as this: out of range

Option toggle(std::string_view key, std::string_view caption, OptionGroup group, bool fallback,
              void (*apply)(float)) {
  return {.key = key, .caption = caption, .group = group, .kind = OptionKind::Toggle,
          .fallback = fallback ? 1.0f : 0.0f, .choices = {}, .apply = apply};
}

Option slider(std::string_view key, std::string_view caption, OptionGroup group, float min, float max,
              float step, float fallback, void (*apply)(float)) {
  return {.key = key, .caption = caption, .group = group, .kind = OptionKind::Slider,
          .min = min, .max = max, .step = step, .fallback = fallback, .choices = {}, .apply = apply};
}

// Look factors multiply each look component's own rate, so 1.0 keeps the game's tuning.
std::vector<Option> buildCatalogue() {
  constexpr auto C = OptionGroup::Controls;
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
  };
}

bool storedAsInt(const Option& option) { return option.kind != OptionKind::Slider; }

float maxOf(const Option& option) {
  return option.kind == OptionKind::Choice ? static_cast<float>(option.choices.size()) - 1.0f : option.max;
}

bool inRange(const Option& option, float value) {
  return std::isfinite(value) && value >= option.min && value <= maxOf(option);
}

void store(const Option& option, float value, engine::PreferenceStore& prefs) {
  if (storedAsInt(option)) prefs.setInt(option.key, static_cast<int32_t>(value));
  else prefs.setFloat(option.key, value);
}

void applyValue(const Option& option, float value) {
  if (option.apply) option.apply(value);
}

}  // namespace

const std::vector<Option>& optionCatalogue() {
  static const std::vector<Option> catalogue = buildCatalogue();
  return catalogue;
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
  if (!prefs.hasKey(option.key)) return option.fallback;
  const float value = storedAsInt(option) ? static_cast<float>(prefs.getInt(option.key, kNoInt))
                                          : prefs.getFloat(option.key, std::numeric_limits<float>::quiet_NaN());
  if (inRange(option, value)) return value;
  engine::logWarning("PREFS: saved {} is damaged or outside {}..{}; using {}", option.key, option.min,
                     maxOf(option), option.fallback);
  return option.fallback;
}

float snapOption(const Option& option, float value) {
  if (!std::isfinite(value)) return option.fallback;
  const float clamped = std::fmin(std::fmax(value, option.min), maxOf(option));
  const float steps = std::round((clamped - option.min) / option.step);
  return std::fmin(option.min + steps * option.step, maxOf(option));
}

float writeOption(const Option& option, float value, engine::PreferenceStore& prefs) {
  const float snapped = snapOption(option, value);
  store(option, snapped, prefs);
  applyValue(option, snapped);
  return snapped;
}

std::string valueText(const Option& option, float value) {
  switch (option.kind) {
    case OptionKind::Toggle: return value != 0.0f ? "ON" : "OFF";
    case OptionKind::Choice: {
      const auto i = static_cast<size_t>(value);
      return i < option.choices.size() ? std::string(option.choices[i]) : "";
    }
    case OptionKind::Slider: return fmt::format("{:.2f}", value);
  }
  return "";
}

void resetOptions(OptionGroup group, engine::PreferenceStore& prefs) {
  for (const Option& o : optionCatalogue())
    if (o.group == group) writeOption(o, o.fallback, prefs);
}

void resetAllOptions(engine::PreferenceStore& prefs) {
  for (const Option& o : optionCatalogue()) writeOption(o, o.fallback, prefs);
}

void applyStoredOptions(engine::PreferenceStore& prefs) {
  for (const Option& o : optionCatalogue()) applyValue(o, readOption(o, prefs));
}

}  // namespace game
