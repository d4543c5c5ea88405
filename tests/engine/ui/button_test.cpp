// Buttons through the whole event system (Input pointers, hit tests, dispatch): clicks, blocked
// clicks, stacking order, multi-touch, and the state tints.
#include <gtest/gtest.h>

#include "ui_fixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// These tests feed pointer events or fixture taps into the UI, let frames dispatch them, and
// compare click counters or button state. Positions are offsets from this point, where a counting
// button stands unless it is given another place. Counters are locals that the buttons update, so
// each is declared before its button. Drivers and code calls such as press and select are checked
// beside real pointers, since they must respect the same states.
const Vec2 kCentre{960, 540};

TEST_F(UiFixture, InjectedTapClicksTheButtonOnce) {
  int clicks = 0;
  Button& b = countingButton("Play", clicks);
  tap(b.gameObject());
  EXPECT_EQ(clicks, 1);
  frame(3);
  EXPECT_EQ(clicks, 1) << "one tap, one click";
  // The button is 200 by 100, so its edges lie 100 and 50 from the centre: (99, 49) is inside and
  // (102, 0) is 2 units out.
  tapAt(kCentre + Vec2(99, 49));  // just inside the corner
  EXPECT_EQ(clicks, 2);
  tapAt(kCentre + Vec2(102, 0));  // just outside
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, HiddenDisabledOrNonInteractableButtonsIgnoreTaps) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing; one that
    // captured would not convert.
    void (*block)(Button&, GameObject& panel);
  };
  const Case cases[] = {
      {"inactive object", [](Button& b, GameObject&) { b.gameObject().setActive(false); }},
      {"hidden panel", [](Button&, GameObject& panel) { panel.setActive(false); }},
      {"not interactable", [](Button& b, GameObject&) { b.setInteractable(false); }},
      {"component disabled", [](Button& b, GameObject&) { b.setEnabled(false); }},
  };
  for (const Case& c : cases) {
    // Each case gets its own panel and button, so one way of blocking cannot hide the failure of
    // the next.
    RectTransform& panel = createRect("Panel", root(), {1920, 1080});
    int clicks = 0;
    Button& b = countingButton("B", clicks, Vec2(0.0f), &panel.transform());
    c.block(b, panel.gameObject());
    tapAt(kCentre);
    EXPECT_EQ(clicks, 0) << c.what;
    // Calling press from code has to honour the same blocks as a pointer.
    b.press();
    EXPECT_EQ(clicks, 0) << c.what << " (from code)";
    // The old panel covers the spot where the next button goes, so it is destroyed and a frame is
    // run before the next case.
    GameObject::destroy(panel.gameObject());
    frame();
  }
}

TEST_F(UiFixture, HiddenButtonIsNotFoundOrTappedByDrivers) {
  int clicks = 0;
  Button& b = countingButton("Retry", clicks);
  b.gameObject().setActive(false);
  // Lookup by name skips inactive objects, and tapping reports false whether it is given the
  // object or the name.
  EXPECT_EQ(ui.find("Retry"), nullptr);
  EXPECT_FALSE(ui.tap(b.gameObject()));
  EXPECT_FALSE(ui.tap("Retry"));
}

TEST_F(UiFixture, TopMostOverlappingButtonTakesTheClick) {
  int under = 0, over = 0;
  // Under spans x 860..1060 and Over 910..1110. The tap at 980 lies in both, the one at 870 only
  // in Under.
  countingButton("Under", under);
  Button& top = countingButton("Over", over, {50, 0});  // later sibling: drawn and hit on top
  tapAt(kCentre + Vec2(20, 0));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  tapAt(kCentre + Vec2(-90, 0));  // only the lower one is there
  EXPECT_EQ(under, 1);

  top.setInteractable(false);  // still on top: it blocks, as a greyed-out button covers
  tapAt(kCentre + Vec2(20, 0));
  EXPECT_EQ(under, 1);

  Canvas& popup = createCanvas("Popup", 5);  // created later but any higher sort order wins
  int popupClicks = 0;
  countingButton("PopupButton", popupClicks, Vec2(0.0f), &popup.transform());
  // At order 10 this canvas lies above the popup's 5, so Under gets the tap at 870. Back at 0 the
  // popup button, which covers the same spot, gets it.
  canvas.setSortOrder(10);
  tapAt(kCentre + Vec2(-90, 0));
  EXPECT_EQ(under, 2);
  EXPECT_EQ(popupClicks, 0);
  canvas.setSortOrder(0);
  tapAt(kCentre + Vec2(-90, 0));
  EXPECT_EQ(popupClicks, 1);
}

TEST_F(UiFixture, OverlayImageBlocksButLabelsPassTapsToTheirButton) {
  int clicks = 0;
  Button& b = countingButton("Level", clicks);
  // Same size and place as the button but created later, so it lies on top.
  UiImage& lock = createImage("Lock", root(), {200, 100});
  tapAt(kCentre);
  EXPECT_EQ(clicks, 0) << "the lock overlay takes the tap";
  lock.setRaycastTarget(false);
  tapAt(kCentre);
  EXPECT_EQ(clicks, 1);
  lock.gameObject().setActive(false);
  Text& label = createText("Caption", b.transform(), "PLAY");
  label.setRaycastTarget(true);
  // Asserted first, because the next tap only proves that events travel up to the parent if the
  // label is what gets hit.
  ASSERT_EQ(ui.hitTest(kCentre), &label.gameObject());
  tapAt(kCentre);
  EXPECT_EQ(clicks, 2) << "a child without handlers passes events up to the button";
}

TEST_F(UiFixture, ClickNeedsPressAndReleaseOnTheSameButton) {
  int a = 0, b = 0;
  countingButton("A", a, {-300, 0});
  countingButton("B", b, {300, 0});
  // A spans x 560..760 and B 1160..1360, so this drag leaves A completely before the release. The
  // last drag ends at 710, still inside A.
  drag(1, kCentre + Vec2(-300, 0), kCentre + Vec2(300, 0));
  EXPECT_EQ(a + b, 0) << "pressed on A, released on B";
  drag(1, kCentre, kCentre + Vec2(-300, 0));
  EXPECT_EQ(a, 0) << "pressed on empty space";
  drag(1, kCentre + Vec2(-300, 0), kCentre + Vec2(-250, 10));
  EXPECT_EQ(a, 1) << "moving within the button still clicks";
}

TEST_F(UiFixture, EachFingerPressesItsOwnButton) {
  int a = 0, b = 0;
  countingButton("A", a, {-300, 0});
  countingButton("B", b, {300, 0});
  // Presses are tracked by pointer id: both fingers go down in one frame, and lifting finger 2
  // must neither click nor release A.
  input.feedPointerDown(1, kCentre + Vec2(-300, 0));
  input.feedPointerDown(2, kCentre + Vec2(300, 0));
  frame();
  input.feedPointerUp(2, kCentre + Vec2(300, 0));
  frame();
  EXPECT_EQ(b, 1);
  EXPECT_EQ(a, 0) << "finger 1 still holds A";
  input.feedPointerUp(1, kCentre + Vec2(-300, 0));
  frame();
  EXPECT_EQ(a, 1);
}

TEST_F(UiFixture, HandlerMayHideItsOwnPanel) {
  RectTransform& panel = createRect("Pause", root(), {1920, 1080});
  int clicks = 0;
  Button& resume = countingButton("Resume", clicks, Vec2(0.0f), &panel.transform());
  // Added beside the counting listener, this one switches off the button's panel while the click
  // is still being dispatched. The second tap then finds no button, so the count stays at 1.
  resume.onClick().addListener([&] { panel.gameObject().setActive(false); });
  tap(resume.gameObject());
  tapAt(kCentre);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(panel.gameObject().activeSelf());
}

TEST_F(UiFixture, StateTintFollowsPressSelectionAndInteractable) {
  ColorBlock colors;
  colors.normal = {1, 1, 1, 1};
  colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  colors.selected = {0, 1, 0, 1};
  colors.disabled = {0.2f, 0.2f, 0.2f, 0.5f};
  int clicks = 0;
  Button& b = countingButton("B", clicks);
  b.setColors(colors);
  Graphic& g = *b.targetGraphic();
  // No frame has run since setColors, so the tint has to follow the state at once. The same holds
  // for select and setInteractable below.
  EXPECT_EQ(g.tint(), colors.normal);

  input.feedPointerDown(1, kCentre);
  frame();
  EXPECT_EQ(b.currentState(), SelectionState::Pressed);
  EXPECT_EQ(g.tint(), colors.pressed);
  // Releasing over the button leads to Selected, not back to Normal, because the press also made
  // it the selected object.
  input.feedPointerUp(1, kCentre);
  frame();
  EXPECT_EQ(b.currentState(), SelectionState::Selected) << "a press selects";
  EXPECT_EQ(g.tint(), colors.selected);

  tapAt({50, 50});  // a press on empty space clears the selection
  EXPECT_EQ(ui.selected(), nullptr);
  EXPECT_EQ(g.tint(), colors.normal);

  b.select();  // from code
  EXPECT_TRUE(b.isSelected());
  EXPECT_EQ(g.tint(), colors.selected);
  // The button is still selected here, so this also shows that disabled wins over selected.
  b.setInteractable(false);
  EXPECT_EQ(g.tint(), colors.disabled);
  EXPECT_EQ(g.drawColor(), colors.disabled) << "a white image shows the tint as is";
}

}  // namespace
