// The options catalogue against a real store: values survive a restart and are applied at start,
// damaged values read as the default with a warning, writes are held to the option's range and
// steps, and the resets store and apply the defaults.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>

#include "engine/core/log_capture.h"
#include "engine/prefs/preference_store.h"
#include "flows/temp_dir.h"
#include "game/settings/control_settings.h"
#include "game/settings/options_catalogue.h"

namespace {

using namespace game;

// A value inside every option's range that is not its default.
float otherValue(const Option& o) { return o.kind == OptionKind::Slider ? o.max : 1.0f - o.fallback; }

// Writing an option also changes the process-wide control settings, so the destructor puts them
// back to their defaults; otherwise one test's values would leak into the next.
class OptionsCatalogueTest : public ::testing::Test {
 protected:
  ~OptionsCatalogueTest() override {
    controlSettings() = {};
    touchSettings() = {};
  }
  std::unique_ptr<engine::PreferenceStore> store = engine::makeMemoryPreferenceStore();
};

TEST_F(OptionsCatalogueTest, EveryOptionSurvivesARestartAndIsAppliedAtStart) {
  TempDir dir;
  const std::string path = (std::filesystem::path(dir.path()) / "prefs.sqlite").string();
  {
    // The inner scope closes the first store before the second opens the same file, as a restart
    // would.
    auto first = engine::openSqlitePreferenceStore(path);
    for (const Option& o : optionCatalogue()) writeOption(o, otherValue(o), *first);
  }
  // The writes above already changed the live settings. Clearing them makes sure the values
  // checked below come from applyStoredOptions.
  controlSettings() = {};
  auto second = engine::openSqlitePreferenceStore(path);
  for (const Option& o : optionCatalogue()) EXPECT_FLOAT_EQ(readOption(o, *second), otherValue(o)) << o.key;
  applyStoredOptions(*second);
  const ControlSettings& c = controlSettings();
  EXPECT_FLOAT_EQ(c.lookX, 3.0f);
  EXPECT_FLOAT_EQ(c.lookY, 3.0f);
  EXPECT_FLOAT_EQ(c.aim, 3.0f);
  EXPECT_TRUE(c.invertLook);
  EXPECT_TRUE(c.leftHanded);
}

/// An int the option never stores: past a whole-number slider's end, past a choice's values or
/// indices, past a toggle's 1.
int intAbove(const Option& o) {
  if (o.kind == OptionKind::Slider) return static_cast<int>(o.max + o.step);
  // Such a choice stores one of its listed values rather than an index, so the largest plus one is
  // never valid: values 30, 60 and 120 would give 121.
  if (!o.choiceValues.empty()) return *std::max_element(o.choiceValues.begin(), o.choiceValues.end()) + 1;
  // A choice without values stores its index, so with three choices the indices run from 0 to 2
  // and the count, 3, is the first one outside.
  return o.kind == OptionKind::Choice ? static_cast<int>(o.choices.size()) : 2;
}

TEST_F(OptionsCatalogueTest, ADamagedValueReadsAsTheDefaultWithAWarning) {
  // The damage goes straight into the store, because writeOption would correct it on the way.
  struct Damage {
    const char* name;
    std::function<void(engine::PreferenceStore&, const Option&)> write;
  };
  const Damage damages[] = {
      {"a string", [](engine::PreferenceStore& s, const Option& o) { s.setString(o.key, "junk"); }},
      {"above the range", [](engine::PreferenceStore& s, const Option& o) {
         // Fractional sliders are stored as floats and the rest as ints. Using the matching type
         // here means the range check, not a type check, has to refuse the value.
         if (o.kind == OptionKind::Slider && !o.wholeNumbers) s.setFloat(o.key, o.max + 1.0f);
         else s.setInt(o.key, intAbove(o));
       }},
      {"below the range", [](engine::PreferenceStore& s, const Option& o) {
         if (o.kind == OptionKind::Slider && !o.wholeNumbers) s.setFloat(o.key, -1.0f);
         else s.setInt(o.key, -1);
       }},
      {"not a number", [](engine::PreferenceStore& s, const Option& o) {
         // An int cannot hold NaN, so the int options get a float instead: 1.0 would be a
         // plausible number, but its type is wrong.
         if (o.kind == OptionKind::Slider && !o.wholeNumbers) s.setFloat(o.key, std::numeric_limits<float>::quiet_NaN());
         else s.setFloat(o.key, 1.0f);  // the wrong type
       }},
  };
  for (const Damage& d : damages)
    for (const Option& o : optionCatalogue()) {
      SCOPED_TRACE(std::string(d.name) + " in " + std::string(o.key));
      d.write(*store, o);
      // A new capture for each option, so a warning from an earlier one cannot satisfy the check.
      LogCapture log;
      EXPECT_FLOAT_EQ(readOption(o, *store), o.fallback);
      EXPECT_TRUE(log.contains("PREFS: saved " + std::string(o.key))) << log.text();
    }
  // Each option still holds the damage of the last round, so applying the store must leave the
  // live settings at their defaults.
  applyStoredOptions(*store);
  const ControlSettings c = controlSettings(), defaults;
  EXPECT_EQ(c.lookX, defaults.lookX);
  EXPECT_EQ(c.invertLook, defaults.invertLook);
  EXPECT_EQ(c.leftHanded, defaults.leftHanded);
}

TEST_F(OptionsCatalogueTest, AbsentValuesReadTheDefaultQuietly) {
  LogCapture log;
  for (const Option& o : optionCatalogue()) EXPECT_FLOAT_EQ(readOption(o, *store), o.fallback) << o.key;
  EXPECT_FALSE(log.contains("PREFS:")) << log.text();
}

TEST_F(OptionsCatalogueTest, WritesAreHeldToTheRangeAndTheSteps) {
  const Option& look = *findOption("OptLookSensX");
  struct Case {
    float in, stored;
  };
  // The range is 0.2 to 3.0 in steps of 0.1: 1.04 rounds down to 1.0 and 1.06 up to 1.1, 9.0 and
  // 0.0 are held to the ends, and NaN becomes the default 1.0. The checks allow a small error
  // because most tenths have no exact float.
  const Case cases[] = {{1.04f, 1.0f}, {1.06f, 1.1f}, {9.0f, 3.0f}, {0.0f, 0.2f}, {std::nanf(""), 1.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(writeOption(look, c.in, *store), c.stored, 1e-5f) << c.in;
    EXPECT_NEAR(store->getFloat("OptLookSensX"), c.stored, 1e-5f) << c.in;
    EXPECT_NEAR(controlSettings().lookX, c.stored, 1e-5f) << "applied live";
  }
  EXPECT_EQ(writeOption(*findOption("OptInvertLook"), 5.0f, *store), 1.0f);
  EXPECT_EQ(store->getInt("OptInvertLook"), 1);
}

TEST_F(OptionsCatalogueTest, ResetsStoreAndApplyTheDefaults) {
  for (const Option& o : optionCatalogue()) writeOption(o, otherValue(o), *store);
  resetOptions(OptionGroup::Graphics, *store);
  EXPECT_TRUE(controlSettings().leftHanded) << "another group's reset leaves the controls alone";
  resetOptions(OptionGroup::Controls, *store);
  for (const Option& o : optionCatalogue()) {
    // A reset writes the default into the store; it does not remove the key.
    EXPECT_TRUE(store->hasKey(o.key)) << o.key;
    const bool reset = o.group == OptionGroup::Graphics || o.group == OptionGroup::Controls;
    EXPECT_FLOAT_EQ(readOption(o, *store), reset ? o.fallback : otherValue(o)) << o.key;
  }
  EXPECT_FALSE(controlSettings().leftHanded);
  EXPECT_FLOAT_EQ(controlSettings().lookY, 1.0f);
  // Moves the options off their defaults again. Without this, a resetAllOptions that skipped the
  // graphics or controls group would still pass, as both were reset above.
  for (const Option& o : optionCatalogue()) writeOption(o, otherValue(o), *store);
  resetAllOptions(*store);
  for (const Option& o : optionCatalogue()) EXPECT_FLOAT_EQ(readOption(o, *store), o.fallback) << o.key;
}

}  // namespace
