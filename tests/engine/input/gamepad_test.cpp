// Pads: the radial dead zone, the latching of buttons and axes, and the feeds the bindings make
// into Input (buttons, triggers, the moving stick, the look stick at its rate, the back key).
#include <gtest/gtest.h>

#include <cmath>

#include "pad_fixture.h"

using namespace engine;

namespace {

// Outside the zone the length becomes (length - zone) / (1 - zone), at most 1. For 0.24 that is
// 0.04 / 0.8 = 0.05, and for (0.15, 0.15), of length 0.2121, about 0.015. (0.8, 0.8) has length
// 1.13 and is cut to 1.
TEST(RadialDeadZone, ReadsZeroInsideAndRescalesOutsideAlongTheStick) {
  constexpr float kZone = 0.2f;
  struct Case {
    Vec2 stick;
    float length;  // expected length after the dead zone
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, 0.0f},
      {{0.19f, 0.0f}, 0.0f},                    // inside
      {{0.0f, -0.2f}, 0.0f},                    // on the edge
      {{0.24f, 0.0f}, 0.05f},                   // just outside: small, not a jump
      {{1.0f, 0.0f}, 1.0f},                     // full
      {{0.0f, -1.0f}, 1.0f},
      {{0.8f, 0.8f}, 1.0f},                     // beyond the circle: no more than full
      {{0.15f, 0.15f}, (0.2121f - kZone) / (1.0f - kZone)},  // each axis inside, the stick outside
  };
  for (const Case& c : cases) {
    const Vec2 out = radialDeadZone(c.stick, kZone);
    EXPECT_NEAR(glm::length(out), c.length, 1e-3f) << c.stick.x << "," << c.stick.y;
    // A zero vector has no direction and normalizing it would give NaN, so only cases with an
    // expected length above zero are compared.
    if (c.length > 0.0f) {  // the direction is kept
      EXPECT_NEAR(glm::dot(glm::normalize(out), glm::normalize(c.stick)), 1.0f, 1e-5f);
    }
  }
  // A NaN zone leaves the stick as it is, and an oversized one is limited so that 1 - zone stays
  // above zero. 0.9 lies inside 0.95 and so reads zero.
  EXPECT_EQ(radialDeadZone({0.5f, 0.0f}, std::nanf("")), Vec2(0.5f, 0.0f));  // a bad zone is no zone
  EXPECT_EQ(radialDeadZone({0.9f, 0.0f}, 5.0f), Vec2(0.0f));                  // clamped to 0.95
}

TEST(PadNames, RoundTripAndRejectOthers) {
  // Walks the enum up to Count, so a button added before Count is tested too. Count is also what
  // the lookups return for an unknown name.
  for (int i = 0; i < static_cast<int>(PadButton::Count); ++i)
    EXPECT_EQ(padButtonFromName(padButtonName(static_cast<PadButton>(i))), static_cast<PadButton>(i));
  for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i)
    EXPECT_EQ(padAxisFromName(padAxisName(static_cast<PadAxis>(i))), static_cast<PadAxis>(i));
  // The lookup is case-sensitive: a lower-case "a" does not name button A.
  EXPECT_EQ(padButtonFromName("a"), PadButton::Count);
  EXPECT_EQ(padAxisFromName("LeftZ"), PadAxis::Count);
}

class GamepadsTest : public pad_test::PadFixture {
 protected:
  void SetUp() override {
    // The names on the right are the ones the tests ask Input for. No trigger other than the right
    // one is bound here.
    pads.setBindings({.buttons = {{PadButton::A, "Jump"}, {PadButton::X, "Reload"}},
                      .triggers = {{PadAxis::RightTrigger, "Fire1"}},
                      .backButtons = {PadButton::B},
                      .moveX = "Horizontal",
                      .moveY = "Vertical",
                      .lookX = "Mouse X",
                      .lookY = "Mouse Y",
                      .deadZone = 0.2f,
                      .lookRate = 40.0f});
    // Both look axes are set as delta axes, since the stick feeds them an amount of movement per
    // frame, lookRate * kDt at full push, and not a position.
    input.setAxisSettings("Mouse X", {.delta = true});
    input.setAxisSettings("Mouse Y", {.delta = true});
  }
};

TEST_F(GamepadsTest, ButtonsAndTriggersHoldTheirNamesInTheFrameTheyArrive) {
  pads.feedConnected(3, "pad");
  pads.feedButton(3, PadButton::A, true);
  // The press point of a trigger lies between the 0.4 fed here, which does not hold Fire1, and the
  // 0.6 fed before the next frame, which does.
  pads.feedAxis(3, PadAxis::RightTrigger, 0.4f);
  frame();
  EXPECT_TRUE(Input::getButtonDown("Jump"));
  EXPECT_FALSE(Input::getButton("Fire1"));  // under the threshold
  EXPECT_FALSE(Input::getButton("Reload"));
  pads.feedAxis(3, PadAxis::RightTrigger, 0.6f);
  frame();
  // A is not fed again: a button stays down until its release arrives, but getButtonDown is true
  // only in the first frame.
  EXPECT_TRUE(Input::getButton("Jump"));
  EXPECT_FALSE(Input::getButtonDown("Jump"));
  EXPECT_TRUE(Input::getButton("Fire1"));
  pads.feedButton(3, PadButton::A, false);
  frame();
  EXPECT_TRUE(Input::getButtonUp("Jump"));
  EXPECT_TRUE(pads.buttonUp(PadButton::A));
}

TEST_F(GamepadsTest, APressAndReleaseBetweenFramesIsHeldForOneFrame) {
  // Both events arrive before one frame. Without latching, the state at the frame would be "up"
  // and the press would be lost, so the release is put off to the frame after.
  pads.feedButton(0, PadButton::X, true);
  pads.feedButton(0, PadButton::X, false);
  frame();
  EXPECT_TRUE(Input::getButtonDown("Reload"));
  frame();
  EXPECT_FALSE(Input::getButton("Reload"));
}

TEST_F(GamepadsTest, SticksMoveAndLookThroughTheDeadZone) {
  // Both values are under the dead zone of 0.2, so they move nothing and do not count as use of
  // the pad.
  pads.injectAxis(PadAxis::LeftX, 0.1f);   // resting drift
  pads.injectAxis(PadAxis::RightY, 0.15f);
  frame();
  EXPECT_EQ(Input::getAxisRaw("Horizontal"), 0.0f);
  EXPECT_EQ(Input::getAxisRaw("Mouse Y"), 0.0f);
  EXPECT_FALSE(pads.usedThisFrame());
  pads.injectAxis(PadAxis::LeftX, -1.0f);
  pads.injectAxis(PadAxis::RightX, 1.0f);
  // Injected values last until replaced, so the drift from above has to be cleared by hand.
  pads.injectAxis(PadAxis::RightY, 0.0f);
  frame();
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), -1.0f);
  EXPECT_NEAR(Input::getAxisRaw("Mouse X"), 40.0f * kDt, 1e-5f);  // the rate over one frame
  EXPECT_TRUE(pads.usedThisFrame());
  // setBindings takes the whole set, so one field is changed on a copy of the current one.
  PadBindings inverted = pads.bindings();
  inverted.invertLookY = true;
  pads.setBindings(inverted);
  pads.injectAxis(PadAxis::RightX, 0.0f);
  pads.injectAxis(PadAxis::RightY, 1.0f);
  frame();
  // The same full push as on the X axis above, 40 * kDt, but with the sign turned by invertLookY.
  EXPECT_NEAR(Input::getAxisRaw("Mouse Y"), -40.0f * kDt, 1e-5f);
}

TEST_F(GamepadsTest, BackButtonIsTheBackKeyForOnePress) {
  pads.injectButton(PadButton::B, true);
  frame();
  EXPECT_TRUE(Input::backPressed());
  // The button is still held: backPressed is true only in the first frame of the press, while the
  // Escape key stays down until the release.
  frame();
  EXPECT_FALSE(Input::backPressed());
  EXPECT_TRUE(Input::getKey(Key::Escape));
  pads.injectButton(PadButton::B, false);
  frame();
  EXPECT_FALSE(Input::getKey(Key::Escape));
}

TEST_F(GamepadsTest, PadsMergeAndARemovedPadLetsGo) {
  pads.feedConnected(1, "one");
  pads.feedConnected(2, "two");
  pads.feedAxis(1, PadAxis::LeftY, 0.5f);
  // The furthest push is judged by size and keeps its sign: 0.9 beats 0.5, so the merged value is
  // -0.9 and not 0.5.
  pads.feedAxis(2, PadAxis::LeftY, -0.9f);  // the furthest push wins
  pads.feedButton(1, PadButton::A, true);
  frame();
  EXPECT_FLOAT_EQ(pads.axis(PadAxis::LeftY), -0.9f);
  EXPECT_TRUE(Input::getButton("Jump"));
  EXPECT_EQ(pads.connectedCount(), 2);
  // No release or centred stick is fed first; removing the pad must itself clear the button and
  // the axis it held, or Jump would stay down.
  pads.feedRemoved(1);
  pads.feedRemoved(2);
  frame();
  EXPECT_FALSE(Input::getButton("Jump"));
  EXPECT_EQ(Input::getAxisRaw("Vertical"), 0.0f);
  EXPECT_EQ(pads.connectedCount(), 0);
}

TEST_F(GamepadsTest, OutOfRangeAndBrokenAxisValuesAreKeptInRange) {
  // Triggers are limited to 0 to 1 and sticks to -1 to 1, so -1 on a trigger reads 0 and 7 on a
  // stick reads 1. A NaN reads as 0, since a plain comparison with the limits would not catch it.
  pads.injectAxis(PadAxis::LeftTrigger, -1.0f);
  pads.injectAxis(PadAxis::LeftX, 7.0f);
  pads.injectAxis(PadAxis::LeftY, std::nanf(""));
  frame();
  EXPECT_EQ(pads.axis(PadAxis::LeftTrigger), 0.0f);
  EXPECT_EQ(pads.axis(PadAxis::LeftX), 1.0f);
  EXPECT_EQ(pads.axis(PadAxis::LeftY), 0.0f);
}

}  // namespace
