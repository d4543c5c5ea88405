// The HUD's touch controls hide while a pad is in use and return on the next touch; Start pauses
// through the level's pause button; a panel over the level hands the pad to the menus.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/touch/touch_builders.h"
#include "engine/ui/ui_builders.h"
#include "engine/ui/ui_system.h"
#include "game/core/gamepad_bindings.h"
#include "game/gameplay/touch_controls_hider.h"

using namespace engine;
using namespace game;

namespace {

// Builds a small HUD with a stick, a fire button and a pause button under one canvas that carries
// the hider. Tests inject pad or touch input, run frames and read the result from control scales,
// the pause count, menu navigation and the active pad bindings.
class TouchControlsHiderTest : public ::testing::Test {
 protected:
  TouchControlsHiderTest() {
    Canvas& canvas = createCanvas("HUD");
    stick = &createTouchJoystick("MoveJoystick", canvas.transform(), 300);
    fire = &createTouchButton("FireBtn", canvas.transform(), "Fire1", "FIRE", 200);
    fire->gameObject().getComponent<RectTransform>()->setAnchoredPosition({500, 0});
    Button& pause = createButton("PauseBtn", canvas.transform(), "II", {120, 120});
    pause.gameObject().getComponent<RectTransform>()->setAnchoredPosition({-600, 300});
    pause.onClick().addListener([this] { ++pauses; });
    hider = &canvas.gameObject().addComponent<TouchControlsHider>();
    // The pause button and the panel query are wired before the first frame, which lets the hider
    // settle into play before a test looks at it.
    hider->pauseButton = pause;
    hider->menuShowing = [this] { return panelShowing; };
    frame();
  }
  void frame(int n = 1) { engine.runFrames(n, 0.02f); }
  // Press and release get a frame each, so every call is one complete press and the next call
  // counts as a new one.
  void pad(PadButton b) {
    pads.injectButton(b, true);
    frame();
    pads.injectButton(b, false);
    frame();
  }
  // Hiding means a scale of zero, not a deactivated object, so the scale is what has to be read.
  bool shown(const Component& c) const { return c.transform().localScale() != Vec3(0.0f); }

  // Members are initialised in the order of declaration, so engine has to stay above the systems
  // that are added to it, and all of them exist before the constructor body builds the HUD.
  Engine engine;
  Gamepads& pads = engine.addSystem<Gamepads>();
  Input& input = engine.addSystem<Input>();
  UiSystem& ui = engine.addSystem<UiSystem>(engine);
  TouchJoystick* stick = nullptr;
  TouchButton* fire = nullptr;
  TouchControlsHider* hider = nullptr;
  bool panelShowing = false;
  int pauses = 0;
};

TEST_F(TouchControlsHiderTest, PadUseHidesTheControlsAndTheNextTouchBringsThemBack) {
  EXPECT_TRUE(shown(*stick) && shown(*fire));
  pads.injectAxis(PadAxis::LeftX, 0.1f);  // a resting stick's drift is no use
  frame();
  EXPECT_FALSE(hider->hidden());
  // The step from 0.1 to 0.8 crosses the point where a stick counts as used; the test does not fix
  // where that lies.
  pads.injectAxis(PadAxis::LeftX, 0.8f);
  frame();
  EXPECT_TRUE(hider->hidden());
  EXPECT_FALSE(shown(*stick) || shown(*fire));
  const Vec2 fireCentre = *ui.screenCentre(fire->gameObject());
  EXPECT_NE(ui.hitTest(fireCentre), &fire->gameObject()) << "a hidden control takes no touches";
  pads.injectAxis(PadAxis::LeftX, 0.0f);
  frame();
  EXPECT_TRUE(hider->hidden()) << "letting go of the pad does not bring them back";
  // The tap goes through Input and not the pad, and the check after it wants the full scale of 1
  // back, not just something above zero.
  input.injectTap({50, 50});
  frame(2);
  EXPECT_TRUE(shown(*stick) && shown(*fire));
  EXPECT_EQ(fire->transform().localScale(), Vec3(1.0f));
}

TEST_F(TouchControlsHiderTest, StartPausesInPlayAndAPanelHandsThePadToTheMenus) {
  EXPECT_FALSE(ui.navigation().enabled()) << "in play A jumps, it clicks nothing";
  EXPECT_EQ(pads.bindings(), padPlayBindings(loadPadSettings()));
  pad(PadButton::Start);
  EXPECT_EQ(pauses, 1);
  panelShowing = true;
  frame();
  EXPECT_TRUE(ui.navigation().enabled());
  EXPECT_EQ(pads.bindings(), padMenuBindings(loadPadSettings()));
  pad(PadButton::Start);
  EXPECT_EQ(pauses, 1) << "Start does not pause again over a panel";
  // Closing the panel first returns the pad to play, so the menu bindings found afterwards can
  // only come from disabling the hider. No frame follows that call, so the handover happens within
  // it.
  panelShowing = false;
  frame();
  hider->gameObject().setActive(false);  // leaving the level gives the menus their set back
  EXPECT_TRUE(ui.navigation().enabled());
  EXPECT_EQ(pads.bindings(), padMenuBindings(loadPadSettings()));
}

}  // namespace
