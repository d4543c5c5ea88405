#include "game/scenes/scene_ui.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/safe_area.h"

namespace game::ui {

engine::RectTransform& rectOf(const engine::Component& c) {
  return *c.gameObject().getComponent<engine::RectTransform>();
}

engine::Canvas& safeCanvas(const std::string& name, int sortOrder) {
  engine::Canvas& canvas = engine::createCanvas(name, sortOrder);
  canvas.gameObject().addComponent<engine::SafeArea>();
  return canvas;
}

void pin(const engine::Component& c, Vec2 at, Vec2 offset, Vec2 size) { rectOf(c).place(at, offset, size); }

engine::Text& label(const std::string& name, engine::Transform& parent, const std::string& text, float size,
                    Vec2 box, engine::TextAnchor align, bool bold) {
  engine::Text& t = engine::createText(name, parent, text, size, box);
  t.setColor(kWhite);
  t.setAlignment(align);
  t.setWrap(false);
  if (bold) t.setFont(engine::Font::defaultFont(true));
  return t;
}

engine::Button& button(const std::string& name, engine::Transform& parent, const std::string& caption, Vec2 size,
                       Vec4 colour) {
  engine::Button& b = engine::createButton(name, parent, "", size);
  b.gameObject().getComponent<engine::UiImage>()->setColor(colour);
  engine::Text& text = label("Text", b.transform(), caption, size.y * 0.42f, size, engine::TextAnchor::MiddleCenter, true);
  rectOf(text).stretchToParent();
  return b;
}

engine::UiImage& backdrop(const std::string& name, engine::Transform& parent, Vec4 colour) {
  engine::UiImage& img = engine::createImage(name, parent, Vec2(0.0f), colour);
  rectOf(img).stretchToParent();
  return img;
}

engine::GameObject& panel(const std::string& name, engine::Transform& parent, Vec4 dim) {
  engine::GameObject& p = backdrop(name, parent, dim).gameObject();
  p.addComponent<engine::SafeArea>();
  p.setActive(false);
  return p;
}

engine::UiImage& window(const std::string& name, engine::Transform& parent, Vec2 size, Vec2 offset, Vec4 colour) {
  engine::UiImage& box = engine::createImage(name, parent, size, colour);
  pin(box, kCentre, offset, size);
  return box;
}

namespace {

// Whether a point of the unit square (y up) lies inside a star with one point up.
bool insideStar(float x, float y) {
  constexpr float kHalfSector = 3.14159265f / 5.0f;  // half the angle between two points
  constexpr float kOuter = 0.48f, kInner = 0.2f;
  const float dx = x - 0.5f, dy = y - 0.52f;
  float a = std::fmod(std::abs(std::atan2(dx, dy)), 2.0f * kHalfSector);
  if (a > kHalfSector) a = 2.0f * kHalfSector - a;  // fold onto the half sector beside a point
  const float r = std::hypot(dx, dy);
  const Vec2 p{r * std::sin(a), r * std::cos(a)};
  const Vec2 outer{0.0f, kOuter};
  const Vec2 inner{kInner * std::sin(kHalfSector), kInner * std::cos(kHalfSector)};
  const Vec2 edge = inner - outer, rel = p - outer;
  return edge.x * rel.y - edge.y * rel.x <= 0.0f;  // on the centre's side of the edge
}

/// How much of pixel (x, y) of a size x size picture the star covers, 0-255: by its four corners,
/// and sampled finely only where the edge crosses it (the rest of the picture costs one test a
/// pixel, which keeps the picture out of the game's start-up time).
uint8_t starCoverage(int x, int y, int size, const std::vector<uint8_t>& corners) {
  const size_t row = static_cast<size_t>(size) + 1, at = static_cast<size_t>(y) * row + x;
  const int inside = corners[at] + corners[at + 1] + corners[at + row] + corners[at + row + 1];
  if (inside == 0 || inside == 4) return inside == 4 ? 255 : 0;
  constexpr int kSamples = 4;  // per axis, for a smooth edge
  int hits = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx)
      hits += insideStar((x + (sx + 0.5f) / kSamples) / size, 1.0f - (y + (sy + 0.5f) / kSamples) / size);
  return static_cast<uint8_t>(255 * hits / (kSamples * kSamples));
}

std::shared_ptr<engine::Image> makeStar(int size) {
  auto img = engine::Image::make(size, size);
  std::vector<uint8_t> corners((static_cast<size_t>(size) + 1) * (size + 1));
  for (int y = 0; y <= size; ++y)
    for (int x = 0; x <= size; ++x)
      corners[static_cast<size_t>(y) * (size + 1) + x] =
          insideStar(static_cast<float>(x) / size, 1.0f - static_cast<float>(y) / size) ? 1 : 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      uint8_t* px = &img->rgba[(static_cast<size_t>(y) * size + x) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = starCoverage(x, y, size, corners);
    }
  return img;
}

}  // namespace

std::shared_ptr<const engine::Image> starPicture() {
  static const std::shared_ptr<const engine::Image> kStar = makeStar(128);
  return kStar;
}

engine::Text* boldCaption(const engine::Component& widget, const char* name) {
  engine::Transform* child = widget.transform().find(name);
  auto* text = child ? child->gameObject().getComponent<engine::Text>() : nullptr;
  if (text) {
    text->setColor(kWhite);
    text->setFont(engine::Font::defaultFont(true));
  }
  return text;
}

}  // namespace game::ui
