// The safe area: reading insets, resolving them on screens of any shape, and laying out the children
// of a SafeArea object inside it, where they are drawn and hit, while the object's own graphic
// keeps its full rect; a strip reserved by an overlay adds to the cut-outs and goes with its holder.
#include "engine/ui/safe_area.h"

#include "ui_fixture.h"

namespace engine::test {
namespace {

TEST(SafeAreaInsetsTest, ReadsPixelsAndFractionsAndRefusesTheRest) {
  EXPECT_EQ(parseSafeAreaInsets("88,0,88,40"),
            (SafeAreaInsets{{88.0f, false}, {0.0f, false}, {88.0f, false}, {40.0f, false}}));
  EXPECT_EQ(parseSafeAreaInsets("0.05,0,0.049,0.0"),
            (SafeAreaInsets{{0.05f, true}, {0.0f, false}, {0.049f, true}, {0.0f, true}}));
  for (const char* bad : {"", "88", "88,0,88", "88,0,88,0,1", "88,,88,0", "-1,0,0,0", "0.5,0,0,0", "1.5,0,0,0",
                          "88.5px,0,0,0", "1e2,0,0,0", "4097,0,0,0", "nan,0,0,0", "88 ,0,0,0", "12.,0,0,0x"})
    EXPECT_FALSE(parseSafeAreaInsets(bad)) << bad;
}

TEST(SafeAreaInsetsTest, ResolvesOnTheScreenAndNeverInvertsTheRect) {
  const SafeAreaInsets notch{{0.05f, true}, {20.0f, false}, {88.0f, false}, {0.1f, true}};
  const Rect r = notch.resolve({2520, 1080});
  EXPECT_EQ(r.min, Vec2(126, 108));
  EXPECT_EQ(r.max, Vec2(2520 - 88, 1080 - 20));

  const SafeAreaInsets wide{{4000.0f, false}, {0.0f, false}, {4000.0f, false}, {0.0f, false}};
  const Rect squeezed = wide.resolve({1000, 500});
  EXPECT_NEAR(squeezed.width(), 1.0f, 1e-3f) << "insets wider than the screen leave a pixel, centred as asked";
  EXPECT_NEAR(squeezed.min.x, 499.5f, 1e-3f);
  EXPECT_EQ(SafeAreaInsets{}.resolve({1280, 720}).max, Vec2(1280, 720));
}

class SafeAreaLayout : public UiFixture {
 protected:
  SafeAreaLayout() {
    ui.setScreenSize({2520, 1080});  // 21:9: canvas units are pixels here (the height matches)
    backdrop.getComponent<RectTransform>()->stretchToParent();
  }

  /// A button whose pivot and anchors sit at `corner` of the canvas.
  Button& cornerButton(const char* name, Vec2 corner) {
    Button& b = countingButton(name, clicks, {0, 0}, &backdrop.transform(), {200, 100});
    b.getComponent<RectTransform>()->place(corner, {0, 0}, {200, 100});
    return b;
  }

  // A full-screen panel backdrop that keeps its children safe, as the game's panels do.
  UiImage& backdrop = createImage("Backdrop", root(), {100, 100}, {0, 0, 0, 0.5f});
  int clicks = 0;
};

TEST_F(SafeAreaLayout, ChildrenMoveInByTheInsetAndStayHitTestable) {
  Button& low = cornerButton("Low", {0, 0});
  Button& high = cornerButton("High", {1, 1});
  backdrop.gameObject().addComponent<SafeArea>();
  const auto rectOf = [](const Button& b) { return b.getComponent<RectTransform>()->screenRect(); };

  EXPECT_EQ(rectOf(low).min, Vec2(0, 0)) << "no inset: the corners of the screen";
  ui.setSafeAreaInsets(*parseSafeAreaInsets("132,30,0.05,40"));
  EXPECT_EQ(rectOf(low).min, Vec2(132, 40));
  EXPECT_EQ(rectOf(high).max, Vec2(2520 - 126, 1080 - 30));
  EXPECT_EQ(backdrop.getComponent<RectTransform>()->screenRect().max, Vec2(2520, 1080))
      << "a SafeArea object keeps its own full rect, so a backdrop still covers the screen";
  EXPECT_EQ(ui.hitTest({60, 20}), &backdrop.gameObject()) << "the cut-out strip is still covered";

  for (Button* b : {&low, &high}) {
    EXPECT_EQ(ui.hitTest(rectOf(*b).centre()), &b->gameObject()) << b->name();
    EXPECT_EQ(*ui.screenCentre(b->gameObject()), rectOf(*b).centre()) << "taps aim where it is drawn";
    tap(b->gameObject());
  }
  EXPECT_EQ(clicks, 2);
  tapAt({60, 60});  // where "Low" was before the inset
  EXPECT_EQ(clicks, 2);

  const UiDrawList& drawn = ui.drawList();
  float leftmostButton = 1e9f;
  for (const UiBatch& batch : drawn.batches)
    for (const UiVertex& v : batch.vertices)
      if (v.position.x > 0.0f) leftmostButton = std::min(leftmostButton, v.position.x);
  EXPECT_EQ(leftmostButton, 132.0f) << "buttons are drawn inside the safe area";
}

TEST_F(SafeAreaLayout, NestedSafeAreasAndADisabledOneDoNotInsetTwice) {
  Button& low = cornerButton("Low", {0, 0});
  canvas.gameObject().addComponent<SafeArea>();
  backdrop.gameObject().addComponent<SafeArea>();
  ui.setSafeAreaInsets(*parseSafeAreaInsets("100,0,0,50"));
  EXPECT_EQ(low.getComponent<RectTransform>()->screenRect().min, Vec2(100, 50))
      << "the canvas and the backdrop both keep to the same safe area";
  backdrop.getComponent<SafeArea>()->setEnabled(false);
  canvas.getComponent<SafeArea>()->setEnabled(false);
  EXPECT_EQ(low.getComponent<RectTransform>()->screenRect().min, Vec2(0, 0));
  EXPECT_EQ(ui.hitTest({50, 25}), &low.gameObject());
}

TEST_F(SafeAreaLayout, AReservedStripAddsToTheCutOutsAndOnlyItsHolderGivesItBack) {
  Button& high = cornerButton("High", {1, 1});
  backdrop.gameObject().addComponent<SafeArea>();
  // The overlay holding the strip: its own content keeps to the cut-outs only.
  GameObject& overlay = createCanvas("Overlay", 5).gameObject();
  SafeArea& overlayArea = overlay.addComponent<SafeArea>();
  overlayArea.setKeepsClearOfReserved(false);
  UiImage& strip = createImage("Strip", overlay.transform(), {0, 110}, {1, 1, 1, 1});
  RectTransform& stripRect = *strip.getComponent<RectTransform>();
  stripRect.setAnchors({0, 1}, {1, 1});
  stripRect.setPivot({0.5f, 1});
  const SafeArea& newerHolder = *backdrop.getComponent<SafeArea>();
  const auto top = [](const Component& c) { return c.getComponent<RectTransform>()->screenRect().max.y; };

  ui.setSafeAreaInsets(*parseSafeAreaInsets("0,40,0,0"));  // a cut-out along the top
  ui.reserveStrips(overlayArea, *parseSafeAreaInsets("0,110,0,0"));
  EXPECT_EQ(top(high), 1080.0f - 40.0f - 110.0f) << "the cut-out and the strip add up";
  EXPECT_EQ(top(strip), 1080.0f - 40.0f) << "the holder lays out in its strip, below the cut-out";
  EXPECT_EQ(ui.hitTest(high.getComponent<RectTransform>()->screenRect().centre()), &high.gameObject());
  EXPECT_EQ(ui.hitTest({1260, 1020}), &strip.gameObject());

  ui.reserveStrips(newerHolder, *parseSafeAreaInsets("0,0.1,0,0"));
  ui.releaseStrips(overlayArea);  // the older holder goes after the newer one came
  EXPECT_EQ(top(high), 1080.0f - 40.0f - 108.0f) << "the newer holder's strip stays";
  ui.releaseStrips(newerHolder);
  EXPECT_EQ(top(high), 1080.0f - 40.0f) << "given back: the cut-out alone";

  ui.reserveStrips(overlayArea, *parseSafeAreaInsets("0,4000,0,0"));
  EXPECT_GE(ui.safeRect().height(), 0.999f) << "a strip taller than the screen leaves a pixel";
}

}  // namespace
}  // namespace engine::test
