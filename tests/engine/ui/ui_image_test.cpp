// UI images: the geometry of filled images (radial, horizontal, vertical), fill amount limits,
// sprite texture coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Checks image geometry by measuring the triangles that reach the draw list rather than by looking
// at pixels. Vertices from the batches are joined into one list, summed as triangle areas and
// tested against the screen region where the fill belongs, so a fill passes by having both the
// right size and the right place. Screen y grows upward while texture v grows downward, and
// several expected values turn on that. The later tests cover fill limits and the mapping of
// texture regions, partly without a screen.
float triangleArea(const UiVertex* v) {
  const Vec2 a = v[1].position - v[0].position;
  const Vec2 b = v[2].position - v[0].position;
  // Half the cross product of two edges; the absolute value makes winding irrelevant. Edges (100,
  // 0) and (100, 100) give 0.5 x 10000 = 5000, half the image.
  return 0.5f * std::abs(a.x * b.y - a.y * b.x);
}

class FilledImageTest : public UiFixture {
 protected:
  // 100 x 100 at the screen centre: x 910..1010, y 490..590.
  UiImage& image = createImage("Bar", root(), {100, 100});

  std::vector<UiVertex> vertices() {
    const UiDrawList& list = ui.drawList();
    std::vector<UiVertex> all;
    for (const UiBatch& b : list.batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    return all;
  }
  /// Total area, and whether every triangle lies inside `region` (screen pixels).
  float coveredArea(const Rect& region, bool* inside) {
    const std::vector<UiVertex> v = vertices();
    EXPECT_EQ(v.size() % 3, 0u);
    float area = 0.0f;
    *inside = true;
    // Written as `i + 2 < size` so that an empty fill skips the loop; `size() - 2` is unsigned and
    // would wrap round at zero.
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
      area += triangleArea(&v[i]);
      for (int k = 0; k < 3; ++k) {
        const Vec2 p = v[i + k].position;
        *inside = *inside && p.x >= region.min.x - 1e-3f && p.x <= region.max.x + 1e-3f &&
                  p.y >= region.min.y - 1e-3f && p.y <= region.max.y + 1e-3f;
      }
    }
    return area;
  }
};

struct RadialCase {
  float amount;
  FillOrigin origin;
  bool clockwise;
  Rect region;  // where the filled part must lie
  // In square pixels. One eighth covers half of its 50 x 50 region, 1250, so area and region are
  // given separately.
  float area;
};

TEST_F(FilledImageTest, RadialFillCoversTheSweptPart) {
  const Rect whole{{910, 490}, {1010, 590}};
  const RadialCase cases[] = {
      {0.0f, FillOrigin::Bottom, true, whole, 0.0f},
      {0.25f, FillOrigin::Bottom, true, {{910, 490}, {960, 540}}, 2500.0f},   // bottom-left quarter
      {0.25f, FillOrigin::Bottom, false, {{960, 490}, {1010, 540}}, 2500.0f},  // bottom-right quarter
      {0.25f, FillOrigin::Top, true, {{960, 540}, {1010, 590}}, 2500.0f},     // top-right quarter
      {0.5f, FillOrigin::Left, true, {{910, 540}, {1010, 590}}, 5000.0f},     // upper half
      {0.125f, FillOrigin::Right, false, {{960, 540}, {1010, 590}}, 1250.0f},  // one eighth, a triangle
      {1.0f, FillOrigin::Bottom, true, whole, 10000.0f},
  };
  for (const RadialCase& c : cases) {
    image.setFilled(FillMethod::Radial360, c.origin, c.amount);
    image.setFillClockwise(c.clockwise);
    bool inside = false;
    EXPECT_NEAR(coveredArea(c.region, &inside), c.area, 0.5f) << "amount " << c.amount;
    EXPECT_TRUE(inside) << "amount " << c.amount << " origin " << static_cast<int>(c.origin);
  }
  image.setFilled(FillMethod::Radial360, FillOrigin::Bottom, 0.0f);
  EXPECT_TRUE(vertices().empty()) << "an empty fill draws nothing";
  image.setFillAmount(1.0f);
  EXPECT_EQ(vertices().size(), 6u) << "a full fill is the plain quad";
}

TEST_F(FilledImageTest, LinearFillCutsGeometryAndTextureFromTheOrigin) {
  auto texture = Image::make(4, 4);
  image.setSprite(Sprite{texture, {}});
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Rect region;
    // A fill of 0.3 from the bottom shows the lowest texture rows, v 0.7 to 1; from the top it
    // shows 0 to 0.3.
    float uvLo, uvHi;  // texture range drawn on the cut axis (v runs down from the top row)
  };
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, {{910, 490}, {940, 590}}, 0.0f, 0.3f},
      {FillMethod::Horizontal, FillOrigin::Right, {{980, 490}, {1010, 590}}, 0.7f, 1.0f},
      {FillMethod::Vertical, FillOrigin::Bottom, {{910, 490}, {1010, 520}}, 0.7f, 1.0f},
      {FillMethod::Vertical, FillOrigin::Top, {{910, 560}, {1010, 590}}, 0.0f, 0.3f},
  };
  for (const Case& c : cases) {
    image.setFilled(c.method, c.origin, 0.3f);
    bool inside = false;
    EXPECT_NEAR(coveredArea(c.region, &inside), 3000.0f, 0.5f);
    EXPECT_TRUE(inside);
    const int axis = c.method == FillMethod::Horizontal ? 0 : 1;
    // Both start outside 0 to 1 on the wrong side, so the first vertex replaces them.
    float lo = 2.0f, hi = -1.0f;
    for (const UiVertex& x : vertices()) {
      lo = std::min(lo, x.uv[axis]);
      hi = std::max(hi, x.uv[axis]);
    }
    EXPECT_NEAR(lo, c.uvLo, 1e-4f) << "the texture is cut with the geometry, not squeezed";
    EXPECT_NEAR(hi, c.uvHi, 1e-4f);
  }
}

TEST(UiImageFillAmount, IsKeptWithinZeroAndOne) {
  Engine engine;
  UiImage& img = GameObject::create("I").addComponent<UiImage>();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN compares false with everything, so plain range checks can let it through; the rule here is
  // that it ends as 0.
  const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {-1.0f, 0.0f}, {2.5f, 1.0f},
                                           {inf, 1.0f}, {-inf, 0.0f}, {std::nanf(""), 0.0f}};
  for (auto [in, want] : cases) {
    img.setFillAmount(in);
    EXPECT_EQ(img.fillAmount(), want) << in;
  }
}

TEST_F(UiFixture, RawImageDrawsItsTextureRegionUpright) {
  RawImage& raw = createRect("Capture", root(), {100, 100}).gameObject().addComponent<RawImage>();
  auto texture = Image::make(8, 8);
  raw.setTexture(texture);
  // The four numbers are x, y, width and height: u runs from 0.5 to 1 and v from 0 to 0.25.
  raw.setUvRect({0.5f, 0.0f, 0.5f, 0.25f});  // the right half of the top quarter
  const UiDrawList& list = ui.drawList();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, texture);
  for (const UiVertex& v : list.batches[0].vertices) {
    const bool top = v.position.y > 540.0f;
    EXPECT_FLOAT_EQ(v.uv.y, top ? 0.0f : 0.25f) << "the top of the rect shows the top rows";
    EXPECT_FLOAT_EQ(v.uv.x, v.position.x > 960.0f ? 1.0f : 0.5f);
  }
}

TEST(SpriteTest, PixelRectMapsToTextureCoordinatesWithRowsFromTheTop) {
  auto texture = Image::make(200, 100);
  const Rect whole = Sprite{texture, {}}.uvRect();
  // `min` holds the bottom-left corner's coordinates, so `min.y` is greater than `max.y`.
  EXPECT_EQ(whole.min, Vec2(0, 1));
  EXPECT_EQ(whole.max, Vec2(1, 0));
  const Rect part = Sprite{texture, {50, 10, 100, 40}}.uvRect();  // x 50..150, rows 10..50
  // 50 / 200 = 0.25 and 150 / 200 = 0.75; the lower row edge, 50 / 100 = 0.5, lands in `min.y` and
  // the upper one, 10 / 100 = 0.1, in `max.y`.
  EXPECT_FLOAT_EQ(part.min.x, 0.25f);
  EXPECT_FLOAT_EQ(part.min.y, 0.5f);
  EXPECT_FLOAT_EQ(part.max.x, 0.75f);
  EXPECT_FLOAT_EQ(part.max.y, 0.1f);
}

}  // namespace
