// Sliders: value rules and notifications, press and drag to set, and the rects they drive.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ui_fixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Slider tests set values from code or by pointer and compare the value, the notifications and the
// driven rectangles. A listener registered in SetUp, before the test body runs, appends each
// notified value to `changes`, so a test can check both what was sent and that nothing extra was.
// The helper `at` turns a fraction of the slide area into a screen point and does not clamp, so
// 1.6 lies beyond the end at x 1400.
class SliderTest : public UiFixture {
 protected:
  // 400 x 40 at the centre: the slide area spans x 760..1160.
  Slider& slider = createSlider("Volume", root());
  std::vector<float> changes;

  void SetUp() override {
    slider.onValueChanged().addListener([this](float v) { changes.push_back(v); });
  }
  Vec2 at(float fraction) const { return {760.0f + 400.0f * fraction, 540.0f}; }
};

TEST_F(SliderTest, ValueIsClampedRoundedAndNotifiedOnlyOnChange) {
  struct Case {
    float set;
    float want;
  };
  // The repeated 0.3 must stay silent, and NaN counts as the minimum. The loop builds the expected
  // list from actual changes: 0.3, 0, 1, 0.
  const Case cases[] = {{0.3f, 0.3f}, {0.3f, 0.3f}, {-2.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}};
  std::vector<float> expected;
  float last = slider.value();
  for (const Case& c : cases) {
    slider.setValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.want);
    if (c.want != last) expected.push_back(c.want);
    last = c.want;
  }
  EXPECT_EQ(changes, expected);

  slider.setValueWithoutNotify(0.8f);
  EXPECT_FLOAT_EQ(slider.value(), 0.8f);
  EXPECT_EQ(changes, expected) << "a silent set calls nobody";

  slider.setRange(0.0f, 10.0f);
  slider.setWholeNumbers(true);
  slider.setValue(6.6f);
  EXPECT_EQ(slider.value(), 7.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.7f);
  // The stored 7 no longer fits, so changing the range also notifies, with 5.
  slider.setRange(0.0f, 5.0f);
  EXPECT_EQ(slider.value(), 5.0f) << "a shrunk range pulls the value in";
  EXPECT_EQ(changes.back(), 5.0f);
}

TEST_F(SliderTest, DrivesFillAndHandleRects) {
  slider.setValue(0.25f);
  // A quarter of 400 is 100 units: the fill runs from 760 to 860 with the handle at its end.
  // Reversed, it grows from 1160 down to 1060.
  const Rect fill = slider.fillRect()->screenRect();
  EXPECT_NEAR(fill.min.x, 760.0f, 0.01f);
  EXPECT_NEAR(fill.max.x, 860.0f, 0.01f);
  EXPECT_NEAR(slider.handleRect()->screenCentre().x, 860.0f, 0.01f);
  slider.setDirection(SliderDirection::RightToLeft);
  EXPECT_NEAR(slider.fillRect()->screenRect().min.x, 1060.0f, 0.01f);
  EXPECT_NEAR(slider.handleRect()->screenCentre().x, 1060.0f, 0.01f);
}

TEST_F(SliderTest, PressSetsAndDragFollowsThePointer) {
  input.feedPointerDown(3, at(0.75f));
  frame();
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f) << "a press jumps to the pointer";
  input.feedPointerMove(3, at(0.5f) + Vec2(0, 300));  // off the bar, still dragging it
  frame();
  EXPECT_NEAR(slider.value(), 0.5f, 1e-4f);
  input.feedPointerMove(3, at(1.6f));
  frame();
  EXPECT_EQ(slider.value(), 1.0f) << "past the end stops at the maximum";
  input.feedPointerUp(3, at(1.6f));
  frame();
  // Press and two moves make three changes; the release at the clamped end adds none.
  ASSERT_EQ(changes.size(), 3u);

  slider.setDirection(SliderDirection::RightToLeft);
  // Reversed, a point a quarter along from the left is three quarters from the start.
  tapAt(at(0.25f));
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);

  slider.setInteractable(false);
  tapAt(at(0.1f));
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f) << "a locked slider ignores the pointer";
}

TEST_F(SliderTest, VerticalSliderReadsTheVerticalAxis) {
  // The slide area now stands upright, so y 440 is 100 of 400 up: 0.25 from the bottom, 0.75 from
  // the top.
  slider.gameObject().getComponent<RectTransform>()->setSizeDelta({40, 400});  // y 340..740
  slider.setDirection(SliderDirection::BottomToTop);
  tapAt({960, 440});
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  slider.setDirection(SliderDirection::TopToBottom);
  tapAt({960, 440});
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
}

}  // namespace
