// Text: measuring, the nine alignments, wrapping, best fit, and fonts that are missing or text
// that is not valid UTF-8.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/font.h"
#include "ui_fixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Checks how a label measures, wraps, fits and draws its text, and how fonts load. The fixture
// puts one label of size 40 in a 400 by 200 rect; a test changes it through its setters and then
// reads the outcome from `preferredSize()`, `layout()` or the UI draw list. A setting stays until
// it is changed again, so the order of steps inside a test matters. The plain font tests need no
// engine. The scale tests build on the same label but alter a scale shared by the whole process,
// which their fixture puts back.
class TextTest : public UiFixture {
 protected:
  Text& label = createText("Label", root(), "Score", 40.0f, {400, 200});
  // Half of the 400 by 200 size lies on either side of the pivot, so this must change along with
  // the size given to `label`.
  const Rect box{{-200, -100}, {200, 100}};  // the label's rect (pivot at its centre)
};

TEST_F(TextTest, DefaultFontLoadsAndBakesAnAtlas) {
  const auto font = Font::defaultFont();
  ASSERT_TRUE(font);
  ASSERT_TRUE(font->atlas());
  EXPECT_FALSE(font->atlas()->empty());
  EXPECT_TRUE(Font::defaultFont(true)) << "bold face";
  EXPECT_NE(Font::defaultFont(true), font);
  EXPECT_EQ(Font::defaultFont(), font) << "loaded once and shared";
}

TEST_F(TextTest, MeasuresScaleWithSizeAndContent) {
  const Vec2 at40 = label.preferredSize();
  EXPECT_NEAR(at40.y, 40.0f, 0.01f) << "one line is as tall as the font size";
  label.setFontSize(20.0f);
  EXPECT_NEAR(label.preferredSize().x, at40.x / 2.0f, 0.5f);
  label.setText("Score\nBest");
  EXPECT_GE(label.preferredSize().y, 40.0f) << "two lines, at least twice as tall";
  label.setText("WWWW");
  const float wide = label.preferredSize().x;
  label.setText("iiii");
  EXPECT_LT(label.preferredSize().x, wide / 2.0f);
  label.setText("");
  EXPECT_EQ(label.layout().quads.size(), 0u);
}

TEST_F(TextTest, NineAlignmentsPlaceTheBlockInTheRect) {
  // Measured once, because alignment moves the block without resizing it. With one line h is about
  // 40, so an upper block starts at y = 100 - 40 = 60 and a middle one at -20.
  const float w = label.preferredSize().x;
  const float h = label.preferredSize().y;
  struct Case {
    TextAnchor anchor;
    Vec2 min;  // expected block corner
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, {-200, 100 - h}},       {TextAnchor::UpperCenter, {-w / 2, 100 - h}},
      {TextAnchor::UpperRight, {200 - w, 100 - h}},   {TextAnchor::MiddleLeft, {-200, -h / 2}},
      {TextAnchor::MiddleCenter, {-w / 2, -h / 2}},   {TextAnchor::MiddleRight, {200 - w, -h / 2}},
      {TextAnchor::LowerLeft, {-200, -100}},          {TextAnchor::LowerCenter, {-w / 2, -100}},
      {TextAnchor::LowerRight, {200 - w, -100}},
  };
  for (const Case& c : cases) {
    label.setAlignment(c.anchor);
    const TextLayout l = label.layout();
    EXPECT_NEAR(l.bounds.min.x, c.min.x, 0.01f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(l.bounds.min.y, c.min.y, 0.01f) << static_cast<int>(c.anchor);
    for (const TextLayout::Quad& q : l.quads) {
      EXPECT_GE(q.box.min.x, l.bounds.min.x - 4.0f);  // ink may overhang a little, never far
      EXPECT_LE(q.box.max.x, l.bounds.max.x + 4.0f);
    }
  }
}

TEST_F(TextTest, WrapBreaksBetweenWordsWithinTheWidth) {
  label.setText("the quick brown fox jumps over the lazy dog");
  label.setWrap(false);
  ASSERT_EQ(label.layout().lineWidths.size(), 1u);
  // The line has to be wider than 400 unwrapped, or the wrapped half of the test would prove
  // nothing.
  EXPECT_GT(label.layout().lineWidths[0], 400.0f);
  label.setWrap(true);
  const TextLayout l = label.layout();
  EXPECT_GE(l.lineWidths.size(), 2u);
  for (float width : l.lineWidths) EXPECT_LE(width, 400.0f);
  EXPECT_EQ(l.quads.size(), 35u) << "every letter drawn once, spaces draw nothing";

  label.setText("Supercalifragilistic");  // one word wider than the rect keeps its own line
  label.setFontSize(60.0f);
  EXPECT_EQ(label.layout().lineWidths.size(), 1u);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  label.setText("LEVEL COMPLETE");
  label.setWrap(false);
  label.setBestFit(true, 10.0f, 200.0f);
  const TextLayout l = label.layout();
  EXPECT_LT(l.fontSize, 200.0f);
  EXPECT_LE(l.bounds.width(), box.width());
  EXPECT_LE(l.bounds.height(), box.height());
  label.setBestFit(false);
  // `l` is a copy, so its size survives turning best fit off. The text is one line, so width is
  // what runs out first.
  label.setFontSize(l.fontSize + 1.0f);
  EXPECT_GT(label.preferredSize().x, box.width()) << "one size up would not fit";

  label.setBestFit(true, 10.0f, 30.0f);
  EXPECT_EQ(label.layout().fontSize, 30.0f) << "short of room it stops at the largest size";
  // 500 letters on one unwrapped line would have to average 0.8 units to fit in 400, so the size
  // ends at its lower limit and the text overflows.
  label.setText(std::string(500, 'W'));
  EXPECT_EQ(label.layout().fontSize, 10.0f) << "and never goes below the smallest";
}

TEST_F(TextTest, UnknownCharactersAndBrokenUtf8StillDraw) {
  // The accented letter takes two bytes but is one character: 3 + 1 = 4 quads, where counting
  // bytes would give 5.
  label.setText("caf\xC3\xA9");  // é is in the baked range
  EXPECT_EQ(label.layout().quads.size(), 4u);
  label.setText("a\xE2\x82");  // cut-off sequence: one '?'
  EXPECT_EQ(label.layout().quads.size(), 2u);
  // Both stray bytes fold into a single '?', so with the z there are 2 quads; one mark per byte
  // would make 3.
  label.setText("\x80\x80z");  // stray continuation bytes: one '?'
  EXPECT_EQ(label.layout().quads.size(), 2u);
  label.setText("\xE2\x9C\x93");  // a check mark the atlas lacks: drawn as '?'
  EXPECT_EQ(label.layout().quads.size(), 1u);
}

TEST(FontTest, MissingOrInvalidFileGivesNoFont) {
  EXPECT_EQ(Font::load("/nonexistent/font.ttf"), nullptr);
  EXPECT_EQ(Font::load(std::string(BREACHLINE_ASSET_DIR) + "/fonts/DejaVu-LICENSE.txt"), nullptr);
  Font::bakeAhead("/nonexistent/ahead.ttf");
  EXPECT_EQ(Font::load("/nonexistent/ahead.ttf"), nullptr) << "a bake ahead fails the same way";
}

TEST(FontTest, AFontBakedAheadIsTheOneLoadedLater) {
  const std::string path = std::string(BREACHLINE_ASSET_DIR) + "/fonts/./DejaVuSans.ttf";  // not loaded yet
  Font::bakeAhead(path);
  Font::bakeAhead(path);  // a second request joins the first
  Font::finishBaking();
  const auto font = Font::load(path);
  ASSERT_TRUE(font);
  EXPECT_TRUE(font->atlas());
  EXPECT_GT(font->glyph(U'A').advance, 0.0f);
  EXPECT_EQ(Font::load(path), font);
}

TEST_F(TextTest, DrawsFromTheFontAtlasInItsColour) {
  label.setColor({1, 0, 0, 1});
  const UiDrawList& list = ui.drawList();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, Font::defaultFont()->atlas());
  // Five letters, each a quad of two triangles, so 5 x 6 = 30 vertices.
  EXPECT_EQ(list.batches[0].vertices.size(), 5u * 6u);
  const Rect unit{{0, 0}, {1, 1}};
  for (const UiVertex& v : list.batches[0].vertices) {
    EXPECT_EQ(v.color, Vec4(1, 0, 0, 1));
    EXPECT_TRUE(unit.contains(v.uv));
  }
}

}  // namespace

// The global scale reaches every label at once, and a scaled label keeps to its box.
class TextScaleTest : public TextTest {
 protected:
  // The scale is static and outlives the test. Resetting it in the destructor works even when an
  // ASSERT leaves the test early, and keeps later tests measuring at scale 1.
  ~TextScaleTest() override { Text::setGlobalScale(1.0f); }
};

TEST_F(TextScaleTest, ScalesEveryLabelAndShrinksOnlyWhatWouldLeaveItsBox) {
  Text& roomy = createText("Roomy", root(), "OK", 40.0f, {400, 200});
  label.setText("LEVEL COMPLETE");  // about fills the width at 40
  label.setWrap(false);
  const float fullWidth = label.layout().bounds.width();
  ASSERT_LT(fullWidth, box.width());
  // Together the two checks put the width between 400 / 1.5 = 266.7 and 400: it fits at 40 but not
  // at 60, so the shrunken size must land in between.
  ASSERT_GT(fullWidth * 1.5f, box.width()) << "the fixture must overflow at 150%";
  const TextLayout plain = label.layout();

  Text::setGlobalScale(1.5f);
  EXPECT_FLOAT_EQ(roomy.layout().fontSize, 60.0f) << "a label with room grows by the scale";
  const TextLayout big = label.layout();
  EXPECT_GT(big.fontSize, 40.0f);
  EXPECT_LT(big.fontSize, 60.0f) << "a label short of room shrinks to fit";
  EXPECT_LE(big.bounds.width(), box.width());

  label.setText(std::string(40, 'W'));  // too wide at any scale: never smaller than its own size
  EXPECT_FLOAT_EQ(label.layout().fontSize, 40.0f);

  Text::setGlobalScale(0.9f);
  EXPECT_FLOAT_EQ(roomy.layout().fontSize, 36.0f);
  Text::setGlobalScale(1.0f);
  label.setText("LEVEL COMPLETE");
  EXPECT_EQ(label.layout().fontSize, plain.fontSize) << "at 1 nothing changes";
  EXPECT_EQ(label.layout().bounds.width(), plain.bounds.width());

  Text::setGlobalScale(std::nanf(""));
  EXPECT_EQ(Text::globalScale(), 1.0f) << "an unreadable scale is no scale";
  // Large values are limited rather than refused: 9 becomes 2.
  Text::setGlobalScale(9.0f);
  EXPECT_EQ(Text::globalScale(), 2.0f);
}
