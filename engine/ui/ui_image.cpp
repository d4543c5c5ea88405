#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The piece of the element between two normalised points of its rect, with matching texture area.
void addPart(UiMeshBuilder& mesh, const UiFrame& frame, const Rect& uv, Vec2 from, Vec2 to, const Vec4& color) {
  mesh.addQuad(frame, Rect{frame.rect.at(from), frame.rect.at(to)}, Rect{uv.at(from), uv.at(to)}, color);
}

float startAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -0.5f * std::numbers::pi_v<float>;
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 0.5f * std::numbers::pi_v<float>;
    case FillOrigin::Left: return std::numbers::pi_v<float>;
  }
  return 0.0f;
}

// Where a ray from the centre at `angle` leaves the unit square, in normalised coordinates.
Vec2 edgePoint(float angle) {
  const Vec2 d{std::cos(angle), std::sin(angle)};
  return Vec2(0.5f) + d * (0.5f / std::max(std::abs(d.x), std::abs(d.y)));
}

// The outline swept from `start` through `sweep` radians (sign = direction): the start and end
// edge points with every corner passed on the way, in order.
std::vector<Vec2> sweptOutline(float start, float sweep, float sign) {
  std::vector<std::pair<float, Vec2>> corners;
  for (int k = 0; k < 4; ++k) {
    const float corner = 0.25f * std::numbers::pi_v<float> + k * 0.5f * std::numbers::pi_v<float>;
    float offset = std::fmod(sign * (corner - start), kTwoPi);
    if (offset < 0.0f) offset += kTwoPi;
    if (offset < sweep) corners.emplace_back(offset, edgePoint(corner));
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vec2> outline{edgePoint(start)};
  for (const auto& c : corners) outline.push_back(c.second);
  outline.push_back(edgePoint(start + sign * sweep));
  return outline;
}

}  // namespace

Rect Sprite::uvRect() const {
  if (!texture || texture->empty() || pixelRect.z <= 0.0f || pixelRect.w <= 0.0f) return Rect{{0.0f, 1.0f}, {1.0f, 0.0f}};
  const float w = static_cast<float>(texture->width);
  const float h = static_cast<float>(texture->height);
  return Rect{{pixelRect.x / w, (pixelRect.y + pixelRect.w) / h}, {(pixelRect.x + pixelRect.z) / w, pixelRect.y / h}};
}

void UiImage::setFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : clamp01(amount); }

void UiImage::setFilled(FillMethod method, FillOrigin origin, float amount) {
  type_ = ImageType::Filled;
  fillMethod_ = method;
  fillOrigin_ = origin;
  setFillAmount(amount);
}

void UiImage::populate(UiMeshBuilder& mesh, const UiFrame& frame) const {
  const Rect uv = sprite_.uvRect();
  mesh.setTexture(sprite_.texture);
  if (type_ == ImageType::Simple || fillAmount_ >= 1.0f) {
    addPart(mesh, frame, uv, Vec2(0.0f), Vec2(1.0f), drawColor());
  } else if (fillAmount_ > 0.0f) {
    if (fillMethod_ == FillMethod::Radial360)
      populateRadial(mesh, frame, uv);
    else
      populateLinear(mesh, frame, uv);
  }
}

void UiImage::populateLinear(UiMeshBuilder& mesh, const UiFrame& frame, const Rect& uv) const {
  const float t = fillAmount_;
  Vec2 from{0.0f}, to{1.0f};
  if (fillMethod_ == FillMethod::Horizontal) {
    if (fillOrigin_ == FillOrigin::Right) from.x = 1.0f - t; else to.x = t;
  } else {
    if (fillOrigin_ == FillOrigin::Top) from.y = 1.0f - t; else to.y = t;
  }
  addPart(mesh, frame, uv, from, to, drawColor());
}

void UiImage::populateRadial(UiMeshBuilder& mesh, const UiFrame& frame, const Rect& uv) const {
  const std::vector<Vec2> outline =
      sweptOutline(startAngle(fillOrigin_), fillAmount_ * kTwoPi, fillClockwise_ ? -1.0f : 1.0f);
  const Vec4 color = drawColor();
  auto vertex = [&](Vec2 n) { return UiVertex{frame.toScreen(frame.rect.at(n)), uv.at(n), color}; };
  const UiVertex centre = vertex(Vec2(0.5f));
  for (size_t i = 0; i + 1 < outline.size(); ++i) mesh.addTriangle(centre, vertex(outline[i]), vertex(outline[i + 1]));
}

}  // namespace engine
