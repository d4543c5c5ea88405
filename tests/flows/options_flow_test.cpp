// The options page played through the game application and the driver, headless: every control
// setting changed from the main menu's settings panel lands in the store, shows on the page, is in
// force at once, and is read back and applied by the next start of the game.
#include "flows/app_flow.h"
#include "game/core/saved_keys.h"
#include "game/core/saved_time.h"
#include "game/settings/control_settings.h"

namespace {

using namespace game;

class OptionsFlow : public AppFlow {
 protected:
  ~OptionsFlow() override { controlSettings() = {}; }
};

TEST_F(OptionsFlow, EveryControlSettingChangesFromTheSettingsPanelAndSurvivesARestart) {
  launch("MainMenu");
  keys::sysString.set(encodeSysString(localNow()), app->engine().prefs());  // no daily reward panel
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

}  // namespace
