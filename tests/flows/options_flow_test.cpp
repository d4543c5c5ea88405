// The options page played through the game application and the driver, headless: every control
// setting changed from the main menu's settings panel lands in the store, shows on the page, is in
// force at once, and is read back and applied by the next start of the game; and every option of the
// catalogue, whatever its group, changes through its own control on the page.
#include <fmt/format.h>

#include "flows/app_flow.h"
#include "game/accessibility/accessibility_settings.h"
#include "game/core/saved_keys.h"
#include "game/core/saved_time.h"
#include "game/settings/control_settings.h"
#include "game/settings/options_catalogue.h"

namespace {

using namespace game;

class OptionsFlow : public AppFlow {
 protected:
  ~OptionsFlow() override {
    controlSettings() = {};
    touchSettings() = {};
    applyAccessibility({});
  }

  void launchMenu() {
    launch("MainMenu");
    keys::sysString.set(encodeSysString(localNow()), app->engine().prefs());  // no daily reward panel
  }
};

/// The page's rows of `group` in page order: each option, and a screen row after the option it follows.
std::vector<const Option*> rowsOf(OptionGroup group, int& screenRows) {
  std::vector<const Option*> rows;
  for (const Option& o : optionCatalogue()) {
    if (o.group == group) rows.push_back(&o);
    for (const OptionScreen& s : optionScreens())
      if (s.after == o.key && s.group == group) {
        rows.push_back(nullptr);
        ++screenRows;
      }
  }
  return rows;
}

/// One step from the default, as one tap of the row's control makes it.
float oneTapFrom(const Option& o) {
  switch (o.kind) {
    case OptionKind::Slider: return snapOption(o, o.fallback + o.step);
    case OptionKind::Toggle: return 1.0f - o.fallback;
    case OptionKind::Choice: return o.fallback + 1.0f >= static_cast<float>(o.choices.size()) ? 0.0f : o.fallback + 1.0f;
  }
  return o.fallback;
}

/// Taps every option's control once, from the main menu's settings panel, group by group.
std::string tapEveryOption(int rowsPerPage) {
  std::string script = "tap SettingsBtn\ntap OptionsTabBtn\n";
  const char* tabs[] = {"OptionsControlsTab", "OptionsGraphicsTab", "OptionsAccessibilityTab", "OptionsAdvertsTab"};
  for (OptionGroup g : optionGroups()) {
    int screens = 0;
    const std::vector<const Option*> rows = rowsOf(g, screens);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i]) continue;  // a screen row: the layout editor's flows play it
      script += fmt::format("tap {}\n", tabs[static_cast<int>(g)]);
      for (size_t page = 0; page < i / static_cast<size_t>(rowsPerPage); ++page) script += "tap OptionsNextBtn\n";
      const bool slider = rows[i]->kind == OptionKind::Slider;
      script += fmt::format("tap {}{}\n", rows[i]->key, slider ? "Plus" : "Btn");
      if (slider)
        script += fmt::format("expect-text {}Value \"{}\"\n", rows[i]->key, valueText(*rows[i], oneTapFrom(*rows[i])));
    }
  }
  return script + "quit\n";
}

TEST_F(OptionsFlow, EveryControlSettingChangesFromTheSettingsPanelAndSurvivesARestart) {
  launchMenu();
  EXPECT_EQ(drive(R"(
tap SettingsBtn
tap OptionsTabBtn
tap OptLookSensXPlus
tap OptLookSensXPlus
expect-text OptLookSensXValue "1.20"
tap OptLookSensYMinus
tap OptAimSensPlus
tap OptionsNextBtn
tap OptInvertLookBtn
expect-text OptInvertLookBtn/Text "ON"
tap OptLeftHandedBtn
quit
)"),
            kExitOk)
      << app->error();
  engine::PreferenceStore& store = app->engine().prefs();
  EXPECT_NEAR(keys::OptLookSensX.get(store), 1.2f, 1e-5f);
  EXPECT_NEAR(keys::OptLookSensY.get(store), 0.9f, 1e-5f);
  EXPECT_NEAR(keys::OptAimSens.get(store), 1.1f, 1e-5f);
  EXPECT_EQ(keys::OptInvertLook.get(store), 1);
  EXPECT_EQ(keys::OptLeftHanded.get(store), 1);
  EXPECT_TRUE(controlSettings().leftHanded) << "in force at once";

  app.reset();
  controlSettings() = {};
  launch("MainMenu");
  const ControlSettings& c = controlSettings();
  EXPECT_NEAR(c.lookX, 1.2f, 1e-5f);
  EXPECT_NEAR(c.lookY, 0.9f, 1e-5f);
  EXPECT_NEAR(c.aim, 1.1f, 1e-5f);
  EXPECT_TRUE(c.invertLook);
  EXPECT_TRUE(c.leftHanded);
}

TEST_F(OptionsFlow, EveryOptionOnThePageChangesThroughItsControlIsStoredAndIsInForceAfterARestart) {
  launchMenu();
  constexpr int kRowsPerPage = 3;  // the main menu's page (a tap on a row of another page fails the step)
  EXPECT_EQ(drive(tapEveryOption(kRowsPerPage)), kExitOk) << app->error();
  engine::PreferenceStore& store = app->engine().prefs();
  for (const Option& o : optionCatalogue()) {
    EXPECT_TRUE(store.hasKey(o.key)) << o.key << " is stored";
    EXPECT_FLOAT_EQ(readOption(o, store), oneTapFrom(o)) << o.key;
  }

  app.reset();
  controlSettings() = {};
  touchSettings() = {};
  applyAccessibility({});
  launch("MainMenu");
  for (const Option& o : optionCatalogue()) EXPECT_FLOAT_EQ(readOption(o), oneTapFrom(o)) << o.key << " after a restart";
  EXPECT_FLOAT_EQ(touchSettings().buttonScale, 1.05f);
  EXPECT_TRUE(controlSettings().invertLook);
  EXPECT_TRUE(accessibility().subtitles);
  EXPECT_EQ(accessibility().textSizePercent, 110);
}

}  // namespace
