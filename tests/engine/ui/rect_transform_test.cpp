// Layout: canvas scaling across phone aspect ratios, anchors, pivots, stretching, nesting, and the
// Transform's scale and rotation about the pivot.
#include <gtest/gtest.h>

#include "engine/core/mathx.h"
#include "ui_fixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// The layout tests place rectangles under a canvas, change screen size, anchors, pivot or
// transform, and compare the resulting screen rectangles with values worked out by hand.
// Rectangles are read after the changes with no frame in between, so layout must be up to date on
// demand. Points are compared through this helper, to a hundredth on each axis, as scaling and
// rotation leave rounding errors.
void expectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.01f) << what;
  EXPECT_NEAR(got.y, want.y, 0.01f) << what;
}

struct ScreenCase {
  Vec2 screen;
  // Weight between the two axes: 0 scales by width alone, 1 by height alone.
  float match;
  float scale;  // expected pixels per canvas unit
};

// Joins the UI fixture with GoogleTest's parameter interface, so the test body runs once for each
// ScreenCase on a fresh canvas.
class CanvasScalingTest : public UiFixture, public ::testing::WithParamInterface<ScreenCase> {};

// Elements pinned to the four corners (inset 20 units) and the centre land at the same place
// relative to the screen edges on every aspect ratio, scaled, and stay on screen.
TEST_P(CanvasScalingTest, AnchoredElementsKeepTheirPlaceAndStayOnScreen) {
  const ScreenCase c = GetParam();
  ui.setScreenSize(c.screen);
  canvas.setMatchWidthOrHeight(c.match);
  EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);

  struct Pin {
    Vec2 corner;
    Vec2 inset;
  };
  // Each inset points inwards, so its signs flip with the corner.
  const Pin pins[] = {{{0, 0}, {20, 20}}, {{1, 0}, {-20, 20}}, {{0, 1}, {20, -20}}, {{1, 1}, {-20, -20}},
                      {{0.5f, 0.5f}, {0, 0}}};
  const Rect screen{Vec2(0.0f), c.screen};
  for (const Pin& pin : pins) {
    RectTransform& r = createRect("Pin", root(), {100.0f, 100.0f});
    r.place(pin.corner, pin.inset, {100.0f, 100.0f});
    const Rect got = r.screenRect();
    // The corner serves as both anchor and pivot, so the inset alone, turned into pixels,
    // separates the two. On 1280x720 the scale is 2/3, and the bottom-right pin has its pivot at
    // (1266.67, 13.33).
    const Vec2 pivotOnScreen = screen.at(pin.corner) + pin.inset * c.scale;
    expectNear(got.at(pin.corner), pivotOnScreen, "pivot point");
    expectNear(got.size(), Vec2(100.0f * c.scale), "size");
    EXPECT_TRUE(screen.contains(got.min) && screen.contains(got.max)) << "on screen";
  }
}

// The scale blends width/1920 and height/1080 as powers weighted by match. For 2520x1080 the
// ratios are 1.3125 and 1; a match of 0.5 gives the square root of 1.3125, about 1.1456.
INSTANTIATE_TEST_SUITE_P(PhoneScreens, CanvasScalingTest,
                         ::testing::Values(ScreenCase{{1920, 1080}, 1.0f, 1.0f},     // 16:9 reference
                                           ScreenCase{{1280, 720}, 1.0f, 720.0f / 1080.0f},
                                           ScreenCase{{2520, 1080}, 1.0f, 1.0f},     // 21:9
                                           ScreenCase{{3200, 1440}, 1.0f, 1440.0f / 1080.0f},
                                           ScreenCase{{2520, 1080}, 0.0f, 2520.0f / 1920.0f},
                                           ScreenCase{{2520, 1080}, 0.5f, 1.1456439f}));

TEST_F(UiFixture, CanvasRectCoversTheScreenInCanvasUnits) {
  ui.setScreenSize({2520, 1080});
  EXPECT_NEAR(canvas.size().x, 2520.0f, 1e-3f);
  canvas.setScaleMode(CanvasScaleMode::ConstantPixelSize);
  // Canvas size is screen size divided by the scale factor: 2520 / 2 = 1260.
  canvas.setConstantScaleFactor(2.0f);
  EXPECT_NEAR(canvas.size().x, 1260.0f, 1e-3f);
  // A zero size would give a scale of zero, and dividing by it would spoil the canvas size. The
  // factor falls back to 1 instead.
  ui.setScreenSize({0, 0});  // a minimised window must not poison the layout
  canvas.setScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  EXPECT_EQ(canvas.scaleFactor(), 1.0f);
}

TEST_F(UiFixture, StretchedAnchorsFollowTheParentWithMargins) {
  RectTransform& panel = createRect("Panel", root());
  panel.place({0.5f, 0.5f}, {100, 50}, {800, 400});  // spans x 660..1460, y 390..790
  RectTransform& inner = createRect("Inner", panel.transform());
  inner.setAnchors({0, 0}, {1, 1});
  // With stretched anchors the size delta is added to the parent's size: 800 - 40 = 760 wide and
  // 400 - 40 = 360 high, centred.
  inner.setSizeDelta({-40, -40});  // 20 each side
  const Rect r = inner.screenRect();
  expectNear(r.min, {680, 410}, "min");
  expectNear(r.max, {1440, 770}, "max");

  RectTransform& bar = createRect("TopBar", panel.transform());
  bar.setAnchors({0, 1}, {1, 1});  // stretched along the top edge
  // With the pivot on the top edge, the offset of -10 puts the bar's top at 790 - 10 = 780 and its
  // height of 60 reaches down to 720. A width delta of 0 keeps the full 800.
  bar.setPivot({0.5f, 1.0f});
  bar.setSizeDelta({0, 60});
  bar.setAnchoredPosition({0, -10});
  expectNear(bar.screenRect().min, {660, 720}, "bar min");
  expectNear(bar.screenRect().max, {1460, 780}, "bar max");
  expectNear(bar.rect().size(), {800, 60}, "local size");
}

TEST_F(UiFixture, TransformScaleAndRotationActAboutThePivot) {
  RectTransform& r = createRect("Box", root());
  r.place({0, 0}, {100, 100}, {200, 100});  // bottom-left corner at (100,100)
  r.transform().setLocalScale({2, 2, 1});
  expectNear(r.screenRect().min, {100, 100}, "pivot stays");
  expectNear(r.screenRect().max, {500, 300}, "grows away from the pivot");

  r.transform().setLocalScale({1, 1, 1});
  // The turn is counter-clockwise about (100,100), so the box now covers x 0..100 and y 100..300.
  // The first point below is inside only after the turn, the second only before it.
  r.transform().setLocalEulerAngles({0, 0, 90});
  const Rect turned = r.screenRect();
  expectNear(turned.size(), {100, 200}, "a quarter turn swaps width and height");
  EXPECT_TRUE(r.containsScreenPoint({50, 250}));
  EXPECT_FALSE(r.containsScreenPoint({250, 150}));

  r.transform().setLocalEulerAngles({0, 0, 0});
  // Zero width cannot be undone to map the point back into the box, so even a point on the
  // remaining line must miss.
  r.transform().setLocalScale({0, 1, 1});
  EXPECT_FALSE(r.containsScreenPoint({100, 150})) << "a squashed element takes no hits";
}

TEST_F(UiFixture, ChildrenOfScaledParentsScaleWithThem) {
  RectTransform& parent = createRect("Parent", root(), {400, 400});
  RectTransform& child = createRect("Child", parent.transform(), {100, 100});
  child.setAnchoredPosition({100, 0});
  parent.transform().setLocalScale({0.5f, 0.5f, 1});
  expectNear(child.screenCentre(), {960 + 50, 540}, "offset scaled");
  expectNear(child.screenRect().size(), {50, 50}, "size scaled");
}

}  // namespace
