// The game's pad: every button, trigger and stick gives the name the game reads in play, the menu
// set only backs out, and the pad settings survive a restart and fall back on damaged values.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log_capture.h"
#include "engine/input/pad_fixture.h"
#include "engine/prefs/preference_store.h"
#include "flows/temp_dir.h"
#include "game/core/desktop_bindings.h"
#include "game/core/gamepad_bindings.h"
#include "game/core/input_names.h"

using namespace engine;
using namespace game;

namespace {

// Adds the game's axis definitions to the shared pad fixture before each test. The tests then pick
// the play set or the menu set with usePadBindings(true) or usePadBindings(false).
class GamepadBindingsTest : public pad_test::PadFixture {
 protected:
  void SetUp() override { input.setBindings(defaultDesktopBindings()); }  // the game's axis easing
};

TEST_F(GamepadBindingsTest, EveryPadButtonAndTriggerHoldsTheGamesNameInPlay) {
  usePadBindings(true);
  struct Case {
    PadButton button;
    const char* name;
  };
  const Case buttons[] = {{PadButton::A, "Jump"},          {PadButton::B, "Crouch"},
                          {PadButton::X, "Reload"},        {PadButton::Y, "ThrowGrenade"},
                          {PadButton::RightShoulder, "NextGun"}, {PadButton::LeftShoulder, "PreviousGun"},
                          {PadButton::RightStick, "Melee"}};
  const InputNames known = gameInputNames();
  for (const Case& c : buttons) {
    pads.injectButton(c.button, true);
    frame();
    EXPECT_TRUE(Input::getButtonDown(c.name)) << padButtonName(c.button);
    // Matters most for B, which crouches in play but backs out in the menu set. A mix-up of the
    // two sets would leave the game when the player crouches.
    EXPECT_FALSE(Input::backPressed()) << padButtonName(c.button);
    EXPECT_NE(std::find(known.buttons.begin(), known.buttons.end(), c.name), known.buttons.end());
    pads.injectButton(c.button, false);
    frame();
  }
  for (auto [trigger, name] : {std::pair{PadAxis::RightTrigger, "Fire1"}, std::pair{PadAxis::LeftTrigger, "Aim"}}) {
    // Triggers are analog axes that the play set turns into held buttons, so the test pulls one
    // fully and then returns it to zero to see both states.
    pads.injectAxis(trigger, 1.0f);
    frame();
    EXPECT_TRUE(Input::getButton(name)) << name;
    pads.injectAxis(trigger, 0.0f);
    frame();
    EXPECT_FALSE(Input::getButton(name)) << name;
  }
  // In play the Back button takes the role that B has in menus.
  pads.injectButton(PadButton::Back, true);
  frame();
  EXPECT_TRUE(Input::backPressed());
}

TEST_F(GamepadBindingsTest, SticksMoveAndLookAtTheSettingsDegreesASecond) {
  // Saved before the play set is chosen, because usePadBindings takes the dead zone and look speed
  // from the stored settings.
  savePadSettings({.deadZone = 0.1f, .lookDegreesPerSecond = 240.0f, .invertLook = false});
  usePadBindings(true);
  pads.injectAxis(PadAxis::LeftY, 1.0f);
  pads.injectAxis(PadAxis::RightX, 1.0f);
  frame();
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), 1.0f);
  // At the player's normal sensitivity a look unit turns kDegreesPerLookUnit degrees.
  EXPECT_NEAR(Input::getAxisRaw("Mouse X") * kDegreesPerLookUnit, 240.0f * kDt, 1e-3f);
  pads.injectAxis(PadAxis::LeftY, 0.12f);  // outside the saved zone of 0.1, inside the default 0.2
  frame();
  EXPECT_GT(Input::getAxisRaw("Vertical"), 0.0f);
}

TEST_F(GamepadBindingsTest, TheMenuSetOnlyBacksOut) {
  usePadBindings(false);
  // A button, a trigger and a stick are held in the same frame, one of each kind of input, and
  // none may reach the game. They stay held while B is pressed below, so backing out must work
  // alongside them.
  pads.injectButton(PadButton::A, true);
  pads.injectAxis(PadAxis::RightTrigger, 1.0f);
  pads.injectAxis(PadAxis::LeftX, 1.0f);
  frame();
  EXPECT_FALSE(Input::getButton("Jump"));
  EXPECT_FALSE(Input::getButton("Fire1"));
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
  pads.injectButton(PadButton::B, true);
  frame();
  EXPECT_TRUE(Input::backPressed());
}

TEST(PadSettings, SurviveARestartAndDamagedValuesFallBackWithAWarning) {
  TempDir dir;
  const std::string path = dir.path() + "/prefs.sqlite";
  const PadSettings chosen{.deadZone = 0.3f, .lookDegreesPerSecond = 300.0f, .invertLook = true};
  // The store is a temporary that is destroyed at the end of this statement. The next line opens
  // the file afresh, which stands for the restart: the values can only come from disk.
  savePadSettings(chosen, *openSqlitePreferenceStore(path));
  EXPECT_EQ(loadPadSettings(*openSqlitePreferenceStore(path)), chosen);

  auto store = makeMemoryPreferenceStore();
  EXPECT_EQ(loadPadSettings(*store), PadSettings{});  // nothing stored: the defaults, quietly
  struct Damage {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*apply)(PreferenceStore&);
  };
  // Each row damages one key by range or by type and leaves the others unset, so the expected
  // result is the full set of defaults. A float 1.0 for the invert flag counts as damage and must
  // not be read as true.
  const Damage damages[] = {
      {"dead zone too big", [](PreferenceStore& s) { s.setFloat("OptPadDeadZone", 0.9f); }},
      {"dead zone negative", [](PreferenceStore& s) { s.setFloat("OptPadDeadZone", -0.1f); }},
      {"look speed zero", [](PreferenceStore& s) { s.setFloat("OptPadLookSpeed", 0.0f); }},
      {"look speed as text", [](PreferenceStore& s) { s.setString("OptPadLookSpeed", "fast"); }},
      {"invert as 7", [](PreferenceStore& s) { s.setInt("OptPadInvertY", 7); }},
      {"invert as a float", [](PreferenceStore& s) { s.setFloat("OptPadInvertY", 1.0f); }},
  };
  for (const Damage& d : damages) {
    auto damaged = makeMemoryPreferenceStore();
    d.apply(*damaged);
    LogCapture log;
    EXPECT_EQ(loadPadSettings(*damaged), PadSettings{}) << d.what;
    // An empty store gives the same defaults without a message, so only the warning shows that the
    // damaged value was noticed.
    EXPECT_TRUE(log.contains("PREFS:")) << d.what;
  }
}

TEST(PadSettings, ResetStoresTheDefaultsAndAppliesThem) {
  Engine engine;
  Gamepads& pads = engine.addSystem<Gamepads>();
  savePadSettings({.deadZone = 0.4f, .lookDegreesPerSecond = 90.0f, .invertLook = true});
  usePadBindings(true);
  // Confirms that the chosen value was live before the reset. Otherwise the checks after it could
  // pass without anything having changed.
  EXPECT_FLOAT_EQ(pads.bindings().deadZone, 0.4f);
  // usePadBindings is not called again after this, so the reset itself has to update both the
  // store and the bindings in use.
  resetPadSettings();
  EXPECT_EQ(loadPadSettings(), PadSettings{});
  EXPECT_EQ(pads.bindings(), padPlayBindings(PadSettings{}));  // still the play set, now with the defaults
}

}  // namespace
