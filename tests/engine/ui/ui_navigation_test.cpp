// Pad navigation of a screen: the start focus, the d-pad moving the focus to the nearest button that
// way, buttons under a panel skipped, A clicking, sliders stepped, the outline ending on a touch.
#include <gtest/gtest.h>

#include "engine/input/gamepad.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_fixture.h"

namespace engine::test {
namespace {

class UiNavigationTest : public UiFixture {
 protected:
  UiNavigationTest() {
    // Before Input, as the app adds it; the fixture's systems are already in, so the pads feed
    // Input one frame late here, which navigation does not mind (it reads the pads directly).
    pads = &engine.addSystem<Gamepads>();
  }
  void pad(PadButton b) {
    pads->injectButton(b, true);
    frame();
    pads->injectButton(b, false);
    frame();
  }
  std::string focused() const { return ui.selected() ? ui.selected()->name() : "(none)"; }
  Gamepads* pads = nullptr;
  int left = 0, centre = 0, right = 0, up = 0, farRight = 0;
};

TEST_F(UiNavigationTest, DpadMovesTheFocusToTheNearestButtonThatWayAndAClicksIt) {
  countingButton("Centre", centre, {0, 0});
  countingButton("Left", left, {-400, 0});
  countingButton("Right", right, {400, 40});       // a little off the row: still the one to the right
  countingButton("FarRight", farRight, {800, 0});
  countingButton("Up", up, {300, 300});            // nearer diagonally than FarRight, but off the line
  frame();
  EXPECT_EQ(focused(), "(none)");
  pad(PadButton::DpadRight);  // the first press only shows the focus, on the centre one
  EXPECT_EQ(focused(), "Centre");
  EXPECT_TRUE(ui.navigation().active());
  pad(PadButton::DpadRight);
  EXPECT_EQ(focused(), "Right");
  pad(PadButton::DpadRight);
  EXPECT_EQ(focused(), "FarRight");
  pad(PadButton::DpadRight);  // nothing further: it stays
  EXPECT_EQ(focused(), "FarRight");
  pad(PadButton::DpadLeft);
  pad(PadButton::DpadLeft);
  pad(PadButton::DpadLeft);
  EXPECT_EQ(focused(), "Left");
  pad(PadButton::A);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(centre + right + farRight + up, 0);
  pad(PadButton::DpadRight);
  EXPECT_EQ(focused(), "Centre");
  pad(PadButton::DpadUp);  // off the line to the upper right, but the only one up there
  EXPECT_EQ(focused(), "Up");
}

TEST_F(UiNavigationTest, ButtonsUnderAPanelAndDisabledOnesAreSkipped) {
  countingButton("Centre", centre, {0, 0});
  Button& disabled = countingButton("Disabled", left, {-300, 0});
  disabled.setInteractable(false);
  countingButton("Covered", right, {300, 0});
  UiImage& cover = createImage("Cover", root(), {400, 400});
  cover.gameObject().getComponent<RectTransform>()->setAnchoredPosition({300, 0});
  countingButton("OnPanel", up, {0, 0}, &cover.transform(), {100, 100});
  frame();
  pad(PadButton::DpadDown);
  EXPECT_EQ(focused(), "Centre");
  pad(PadButton::DpadLeft);
  EXPECT_EQ(focused(), "Centre");
  pad(PadButton::DpadRight);
  EXPECT_EQ(focused(), "OnPanel");
  cover.gameObject().setActive(false);  // the panel goes: the focus moves to what is left
  frame();
  EXPECT_EQ(focused(), "Centre");
}

TEST_F(UiNavigationTest, StartFocusAndTheStickAndATouchEndingTheOutline) {
  countingButton("Centre", centre, {0, 0});
  Button& chosen = countingButton("Chosen", up, {0, 300});
  countingButton("Below", left, {0, -300});
  ui.navigation().setStartFocus(&chosen.gameObject());
  pads->injectAxis(PadAxis::LeftY, -0.9f);  // held down: one move, then repeats after a pause
  frame(2);  // the pads here latch after the UI has read them: a frame late
  EXPECT_EQ(focused(), "Chosen");
  frame();
  EXPECT_EQ(focused(), "Chosen");
  frame(45);
  EXPECT_EQ(focused(), "Below");  // repeated through Centre to the last one
  pads->injectAxis(PadAxis::LeftY, 0.0f);
  frame();
  tapAt({100, 100});  // a touch on nothing
  EXPECT_FALSE(ui.navigation().active());
  ui.navigation().setEnabled(false);
  pad(PadButton::DpadUp);
  pad(PadButton::A);
  EXPECT_FALSE(ui.navigation().active());
  EXPECT_EQ(left, 0);
}

TEST_F(UiNavigationTest, LeftAndRightStepAFocusedSlider) {
  Slider& slider = createSlider("Volume", root(), {600, 80});
  slider.setRange(0.0f, 1.0f);
  slider.setValue(0.5f);
  countingButton("Below", left, {0, -300});
  ui.navigation().setStartFocus(&slider.gameObject());
  frame();
  pad(PadButton::DpadRight);  // shows the focus
  pad(PadButton::DpadRight);
  EXPECT_NEAR(slider.value(), 0.6f, 1e-5f);
  pad(PadButton::DpadLeft);
  pad(PadButton::DpadLeft);
  EXPECT_NEAR(slider.value(), 0.4f, 1e-5f);
  pad(PadButton::DpadDown);
  EXPECT_EQ(focused(), "Below");
}

}  // namespace
}  // namespace engine::test
