// The UI system: hit tests, finding and locating UI for drivers, pointer enter/exit/drag routing,
// and the draw list handed to the renderer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui_fixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Checks the UI system from outside: which object a point hits, how names and paths find objects,
// in what order a pointer's events arrive, and what the draw list holds. The recorder is attached
// to an image and writes down the events it receives, so a test can compare the whole sequence at
// once. Pointer input takes effect when frames run, so a press, move or tap is followed by frames
// before its result is read. Screen positions are in pixels on 1920 x 1080, with y growing upward
// and the centre at (960, 540).
class Recorder : public Component, public PointerHandler {
 public:
  std::vector<std::string> events;
  void onPointerDown(const PointerEventData&) override { events.push_back("down"); }
  void onPointerUp(const PointerEventData&) override { events.push_back("up"); }
  void onDrag(const PointerEventData& e) override {
    events.push_back("drag");
    lastDelta = e.delta;
    pressPosition = e.pressPosition;
  }
  void onPointerClick(const PointerEventData&) override { events.push_back("click"); }
  void onPointerEnter(const PointerEventData&) override { events.push_back("enter"); }
  void onPointerExit(const PointerEventData&) override { events.push_back("exit"); }
  Vec2 lastDelta{0.0f};
  Vec2 pressPosition{0.0f};
};

TEST_F(UiFixture, HitTestFindsTheTopRaycastTarget) {
  UiImage& back = createImage("Back", root(), {400, 400});
  UiImage& front = createImage("Front", back.transform(), {100, 100});
  EXPECT_EQ(ui.hitTest({960, 540}), &front.gameObject()) << "a child lies over its parent";
  // Back spans x 760 to 1160 and Front 910 to 1010, so 800 lies on Back alone.
  EXPECT_EQ(ui.hitTest({800, 540}), &back.gameObject());
  EXPECT_EQ(ui.hitTest({10, 10}), nullptr);
  front.setEnabled(false);
  EXPECT_EQ(ui.hitTest({960, 540}), &back.gameObject()) << "a disabled graphic takes no hits";
  canvas.gameObject().setActive(false);
  EXPECT_EQ(ui.hitTest({800, 540}), nullptr) << "a hidden canvas takes none either";
}

TEST_F(UiFixture, DriversFindLocateAndTapByNameOrPath) {
  RectTransform& menu = createRect("MainMenu", root(), {1920, 1080});
  int clicks = 0;
  Button& play = countingButton("Play", clicks, {0, -200}, &menu.transform());
  EXPECT_EQ(ui.find("Play"), &play.gameObject());
  EXPECT_EQ(ui.find("Canvas/MainMenu/Play"), &play.gameObject());
  // A path has to match from its first part; a right ending under a wrong root finds nothing.
  EXPECT_EQ(ui.find("Other/MainMenu/Play"), nullptr);
  EXPECT_EQ(ui.find("Nothing"), nullptr);
  ASSERT_TRUE(ui.screenCentre(play.gameObject()));
  // The centre of the screen is at y 540 and the button sits 200 below it: 540 - 200 = 340.
  EXPECT_EQ(*ui.screenCentre(play.gameObject()), Vec2(960, 340));
  EXPECT_FALSE(ui.screenCentre(GameObject::create("Loose")));
  EXPECT_TRUE(ui.tap("Canvas/MainMenu/Play"));
  frame(2);
  EXPECT_EQ(clicks, 1);
  menu.gameObject().setActive(false);
  EXPECT_EQ(ui.find("Canvas/MainMenu/Play"), nullptr);
}

TEST_F(UiFixture, PointerEventsArriveInOrderAndDragsStayWithThePressedObject) {
  UiImage& pad = createImage("LookPad", root(), {400, 400});
  auto& rec = pad.gameObject().addComponent<Recorder>();
  input.feedPointerDown(4, {900, 540});
  frame();
  input.feedPointerMove(4, {1300, 560});  // leaves the pad while held
  frame();
  // One move spans the whole step, 1300 - 900 and 560 - 540, while the press position stays where
  // the finger went down.
  EXPECT_EQ(rec.lastDelta, Vec2(400, 20));
  EXPECT_EQ(rec.pressPosition, Vec2(900, 540));
  input.feedPointerUp(4, {1300, 560});
  frame();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"enter", "down", "exit", "drag", "up"}))
      << "released off the pad: no click";
  // The recorder only appends, so the first gesture is cleared before the tap is compared.
  rec.events.clear();
  tapAt({960, 540});
  EXPECT_EQ(rec.events, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(UiFixture, DrawListIsBackToFrontAndSkipsHiddenPanels) {
  // Made first yet drawn last, which shows that the canvas order of 1 decides and not the order of
  // creation.
  Canvas& overlay = createCanvas("Overlay", 1);
  createImage("OnTop", overlay.transform(), {10, 10}, {1, 0, 0, 1});
  createImage("First", root(), {10, 10}, {0, 1, 0, 1});
  UiImage& second = createImage("Second", root(), {10, 10}, {0, 0, 1, 1});
  UiImage& hidden = createImage("Hidden", root(), {10, 10});
  hidden.gameObject().setActive(false);
  auto texture = Image::make(2, 2);
  second.setSprite(Sprite{texture, {}});

  const UiDrawList& list = ui.drawList();
  EXPECT_EQ(list.screenSize, Vec2(1920, 1080));
  ASSERT_EQ(list.batches.size(), 3u) << "plain, textured, plain: a texture change starts a batch";
  EXPECT_EQ(list.batches[0].vertices.front().color, Vec4(0, 1, 0, 1));
  EXPECT_EQ(list.batches[1].texture, texture);
  EXPECT_EQ(list.batches[2].vertices.front().color, Vec4(1, 0, 0, 1)) << "higher canvas last";
  // Three visible quads of 6 vertices; the hidden one would make it 24.
  EXPECT_EQ(list.vertexCount(), 18u);

  second.setSprite(Sprite{});
  EXPECT_EQ(ui.drawList().batches.size(), 1u) << "consecutive plain graphics share one batch";
}

TEST_F(UiFixture, PlainPanelsAndLabelsShareOneBatchThroughTheAtlasWhiteBlock) {
  UiImage& panel = createImage("Panel", root(), {400, 100}, {0, 0, 0, 0.5f});
  createText("Title", panel.transform(), "PAUSED");
  createImage("Divider", panel.transform(), {400, 2});
  const UiDrawList& list = ui.drawList();
  ASSERT_EQ(list.batches.size(), 1u);
  const Image& atlas = *list.batches[0].texture;
  const UiVertex& corner = list.batches[0].vertices.front();  // the panel's first vertex
  EXPECT_EQ(corner.color, Vec4(0, 0, 0, 0.5f));
  const int x = static_cast<int>(corner.uv.x * atlas.width);
  const int y = static_cast<int>(corner.uv.y * atlas.height);
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {  // the texel and its filtering neighbours are opaque white
      // Four bytes per texel: row times width plus column, times 4. Offset 0 is red and 3 is
      // alpha.
      const size_t i = (static_cast<size_t>(y + dy) * atlas.width + (x + dx)) * 4;
      EXPECT_EQ(atlas.rgba[i + 0], 255);
      EXPECT_EQ(atlas.rgba[i + 3], 255);
    }
}

TEST_F(UiFixture, FullyTransparentGraphicsTakeTapsButAreNotDrawn) {
  int clicks = 0;
  Button& area = countingButton("TouchArea", clicks);
  area.gameObject().getComponent<UiImage>()->setColor({1, 1, 1, 0});
  // Moved 400 aside because it is created later and would otherwise lie over the button's centre
  // and take the hit.
  createImage("Faint", root(), {10, 10}, {1, 1, 1, 0.01f}).getComponent<RectTransform>()->setAnchoredPosition({400, 0});

  EXPECT_EQ(ui.drawList().vertexCount(), 6u) << "only the faint image is drawn";
  EXPECT_EQ(ui.hitTest(Vec2(960, 540)), &area.gameObject());
  tap(area.gameObject());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, OverlayTextIsDrawnLastInTheTopLeftCorner) {
  createImage("FullScreen", root(), {1920, 1080}, {0, 0, 1, 1});
  ui.setOverlayText("16.4 ms  61 fps  23 draw calls");
  std::vector<UiVertex> drawn;
  for (const UiBatch& b : ui.drawList().batches) drawn.insert(drawn.end(), b.vertices.begin(), b.vertices.end());
  ASSERT_GT(drawn.size(), 12u) << "the image, then a backing and the glyphs";
  // Starts inside out, so the first vertex sets both corners.
  Rect bounds{Vec2(1e9f), Vec2(-1e9f)};
  // The first 6 vertices are the full-screen image; counting them would stretch the bounds over
  // the whole screen.
  for (size_t i = 6; i < drawn.size(); ++i) {
    bounds.min = glm::min(bounds.min, drawn[i].position);
    bounds.max = glm::max(bounds.max, drawn[i].position);
  }
  EXPECT_LT(bounds.min.x, 40.0f);
  EXPECT_GT(bounds.max.y, 1040.0f);
  EXPECT_LT(bounds.max.x, 960.0f) << "a corner, not the whole top";
  EXPECT_GT(bounds.min.y, 960.0f);

  // An empty text removes the backing as well as the glyphs.
  ui.setOverlayText("");
  EXPECT_EQ(ui.drawList().vertexCount(), 6u) << "the full-screen image alone";
}

}  // namespace
