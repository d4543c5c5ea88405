// The touch layout editor and the button size played through the game application and the driver,
// headless on a 1920x1080 screen: a control dragged, resized and faded in the editor is saved,
// shows in the next level where it was put, and survives a restart; a drag or a size the layout has
// no room for is refused with its reason; CANCEL, the back key and the CONTROLS reset leave the
// layout as they should; and from a level's pause panel the saved layout is in force at once.
#include <stdexcept>

#include "engine/core/log_capture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "flows/app_flow.h"
#include "game/core/saved_keys.h"
#include "game/core/saved_time.h"
#include "game/settings/control_settings.h"

namespace {

using namespace game;

/// The scene object `name`, shown or not (FIRE hides while automatic fire is on).
engine::GameObject& objectNamed(const engine::Engine& engine, const std::string& name) {
  for (engine::GameObject* o : engine.objects())
    if (o->name() == name) return *o;
  throw std::runtime_error("no object " + name);
}

class TouchLayoutFlow : public AppFlow {
 protected:
  ~TouchLayoutFlow() override {
    controlSettings() = {};
    touchSettings() = {};
  }

  engine::Rect screenRectOf(const std::string& name) {
    return objectNamed(app->engine(), name).getComponent<engine::RectTransform>()->screenRect();
  }

  void launchMenu() {
    launch("MainMenu");
    keys::sysString.set(encodeSysString(localNow()), app->engine().prefs());  // no daily reward panel
  }
};

// From the main menu's settings to the editor's page (the CONTROLS rows come three to a page).
constexpr const char* kToTheSizeRow = R"(
window 1920x1080
tap SettingsBtn
tap OptionsTabBtn
tap OptionsNextBtn
)";
constexpr const char* kSizeRowToEditor = R"(
tap OptionsNextBtn
tap TouchLayoutBtn
wait-active TouchLayoutEditor 1rs
)";

TEST_F(TouchLayoutFlow, AControlMovedResizedAndFadedInTheEditorIsWhereTheLevelPutsIt) {
  launchMenu();
  EXPECT_EQ(drive(std::string(kToTheSizeRow) + R"(
tap OptButtonScalePlus
tap OptButtonScalePlus
expect-text OptButtonScaleValue "1.10x"
tap OptButtonScalePlus
expect-text OptButtonScaleValue "1.10x"
expect-text OptButtonScaleCaption "GRENADE WOULD SIT UNDER AUTO FIRE"
tap OptButtonScaleMinus
expect-text OptButtonScaleCaption "BUTTON SIZE"
expect-text OptButtonScaleValue "1.05x"
)" + kSizeRowToEditor + R"(
expect-text LayoutSelectedText "TAP A CONTROL"
drag LayoutJumpBtn -700,0
expect-text LayoutSelectedText "JUMP"
expect-text LayoutNotice "DRAG A CONTROL TO MOVE IT"
drag LayoutFireBtn 400,0
expect-text LayoutNotice "REFUSED: FIRE WOULD LEAVE THE SCREEN"
drag LayoutFireBtn -250,0
expect-text-contains LayoutNotice "REFUSED: FIRE WOULD SIT UNDER"
tap LayoutSizePlus
expect-text LayoutSizeValue "110%"
tap LayoutOpacityMinus
tap LayoutOpacityMinus
expect-text LayoutOpacityValue "80%"
tap LayoutSaveBtn
wait-inactive TouchLayoutEditor 1rs
expect-pref OptTouchLayout "FireBtn:0.0,0.0,1.05,0.80;JumpBtn:-700.0,0.0,1.00,1.00"
expect-pref OptButtonScale 1.05
quit
)"),
            kExitOk)
      << app->error();

  app.reset();
  touchSettings() = {};
  launch("Gameplay");
  ASSERT_EQ(drive("window 1920x1080\nwait 0.1s\nquit"), kExitOk) << app->error();
  const engine::Rect fire = screenRectOf("FireBtn"), jump = screenRectOf("JumpBtn");
  EXPECT_NEAR(fire.width(), 260 * 1.05f * 1.05f, 0.5f);
  EXPECT_NEAR(fire.centre().x, 1920 - 175 * 1.05f, 0.5f) << "grown from its corner with the button size";
  EXPECT_NEAR(jump.centre().x, 1920 - 160 * 1.05f - 700, 0.5f);
  EXPECT_NEAR(jump.centre().y, 480 * 1.05f, 0.5f);
  const auto* disc = objectNamed(app->engine(), "FireBtn").getComponent<engine::UiImage>();
  EXPECT_NEAR(disc->color().a, 0.55f * 0.8f, 1e-4f) << "the fire disc keeps its own opacity times the player's";
}

TEST_F(TouchLayoutFlow, InTheLeftHandedLayoutAControlGoesWhereTheFingerTakesIt) {
  launchMenu();
  keys::OptLeftHanded.set(1, app->engine().prefs());
  controlSettings().leftHanded = true;
  EXPECT_EQ(drive(std::string(kToTheSizeRow) + kSizeRowToEditor + R"(
drag LayoutJumpBtn 700,0
tap LayoutSaveBtn
expect-pref OptTouchLayout "JumpBtn:-700.0,0.0,1.00,1.00"
quit
)"),
            kExitOk)
      << app->error() << ": kept as for the right hand, so the mirror puts it back under the finger";
}

TEST_F(TouchLayoutFlow, CancelTheBackKeyAndTheControlsResetLeaveTheLayoutAsTheyShould) {
  launchMenu();
  storeTouchLayout({{"JumpBtn", {{-700, 0}, 1.0f, 1.0f}}}, app->engine().prefs());
  EXPECT_EQ(drive(std::string(kToTheSizeRow) + kSizeRowToEditor + R"(
drag LayoutFireBtn -300,300
tap LayoutCancelBtn
wait-inactive TouchLayoutEditor 1rs
expect-pref OptTouchLayout "JumpBtn:-700.0,0.0,1.00,1.00"
tap TouchLayoutBtn
drag LayoutFireBtn -300,300
back
wait-inactive TouchLayoutEditor 1rs
expect-text OptionsResetBtn/Text "RESET"
expect-pref OptTouchLayout "JumpBtn:-700.0,0.0,1.00,1.00"
tap TouchLayoutBtn
tap LayoutResetBtn
expect-text LayoutNotice "EVERY CONTROL IS BACK IN ITS PLACE"
tap LayoutCancelBtn
expect-pref OptTouchLayout "JumpBtn:-700.0,0.0,1.00,1.00"
tap OptionsPrevBtn
tap OptButtonScalePlus
tap OptionsResetBtn
expect-pref OptTouchLayout ""
expect-pref OptButtonScale 1.0
quit
)"),
            kExitOk)
      << app->error();
  EXPECT_TRUE(touchSettings().layout.empty());
}

TEST_F(TouchLayoutFlow, ALayoutSavedFromThePausePanelIsInForceInTheLevelAtOnce) {
  launch("Gameplay");
  EXPECT_EQ(drive(R"(
window 1920x1080
wait 0.1s
tap PauseBtn
wait-active PausePanel 1rs
tap PauseOptionsBtn
tap OptionsNextBtn
tap OptionsNextBtn
tap TouchLayoutBtn
drag LayoutJumpBtn -700,0
tap LayoutSaveBtn
tap PauseOptionsBackBtn
tap ResumeBtn
wait-inactive PausePanel 1rs
quit
)"),
            kExitOk)
      << app->error();
  EXPECT_NEAR(screenRectOf("JumpBtn").centre().x, 1920 - 160 - 700, 0.5f);
}

TEST_F(TouchLayoutFlow, ADamagedOrUnfittingSavedLayoutLeavesTheControlsWhereTheHudBuildsThem) {
  for (const char* saved : {"FireBtn:0,0,banana", "FireBtn:900.0,0.0,1.00,1.00"}) {
    SCOPED_TRACE(saved);
    LogCapture log;
    launch("Gameplay");
    keys::OptTouchLayout.set(saved, app->engine().prefs());
    app.reset();
    touchSettings() = {};
    launch("Gameplay");
    ASSERT_EQ(drive("window 1920x1080\nwait 0.1s\nquit"), kExitOk) << app->error();
    EXPECT_NEAR(screenRectOf("FireBtn").centre().x, 1920 - 175, 0.5f);
    EXPECT_TRUE(log.contains("PREFS:")) << log.text();
    app.reset();
    touchSettings() = {};
  }
}

}  // namespace
