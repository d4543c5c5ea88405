/*
 * Turns a line of points into triangles that face the viewer. buildGeometry brings the points into
 * world space through worldPoints, then hands them with the widths and colours to buildRibbon,
 * which appends six vertices per segment and takes the ribbon's sideways direction from sideAt.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/registration.h"

namespace engine {
namespace {

/// Sideways half-width direction at `p` for a segment along `along`, facing `viewer`.
Vec3 sideAt(const Vec3& p, const Vec3& along, const Vec3& viewer) {
  // Perpendicular to both the line and the view direction, so the ribbon shows its flat side; it
  // shrinks to zero as the two become parallel.
  Vec3 side = glm::cross(along, viewer - p);
  const float len = glm::length(side);
  if (len < 1e-6f) {
    // Looking straight down the line: any direction across it will do.
    side = glm::cross(along, std::abs(along.y) < 0.9f ? kUp : kRight);
    return glm::normalize(side);
  }
  return side / len;
}

}  // namespace

// A negative count becomes zero first, as the cast to size_t would turn it into a huge size.
void LineRenderer::setPositionCount(int count) { points_.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0.0f)); }

Vec3 LineRenderer::position(int index) const {
  if (index < 0 || index >= positionCount()) {
    logWarning("RENDER: line point {} read on {} with {} points", index, name(), positionCount());
    return Vec3(0.0f);
  }
  return points_[static_cast<size_t>(index)];
}

void LineRenderer::setPosition(int index, const Vec3& p) {
  if (index < 0 || index >= positionCount()) {
    logWarning("RENDER: line point {} set on {} with {} points; ignored", index, name(), positionCount());
    return;
  }
  points_[static_cast<size_t>(index)] = p;
}

std::vector<Vec3> LineRenderer::worldPoints() const {
  if (worldSpace_) return points_;
  std::vector<Vec3> out;
  out.reserve(points_.size());
  for (const Vec3& p : points_) out.push_back(transform().transformPoint(p));
  return out;
}

void LineRenderer::buildGeometry(const Vec3& viewer, std::vector<EffectVertex>& out) const {
  buildRibbon(worldPoints(), {startWidth_, endWidth_, startColor_, endColor_}, viewer, out);
}

void LineRenderer::onEnable() { detail::joinRenderer(*this); }
void LineRenderer::onDisable() { detail::leaveRenderer(*this); }

void buildRibbon(const std::vector<Vec3>& points, const RibbonStyle& style, const Vec3& viewer,
                 std::vector<EffectVertex>& out) {
  if (points.size() < 2) return;
  // Dividing by the segment count makes the blend run from 0 to 1 by index, not by distance: with
  // 3 points the first segment covers 0 to 0.5 however long it is.
  const float last = static_cast<float>(points.size() - 1);
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec3 a = points[i], b = points[i + 1];
    const Vec3 along = b - a;
    // Points closer than 1e-6 give no direction to build a side from; the skipped segment still
    // uses up its share of the blend.
    if (glm::dot(along, along) < 1e-12f) continue;
    const float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
    const Vec3 sa = sideAt(a, along, viewer) * (lerp(style.startWidth, style.endWidth, ta) * 0.5f);
    const Vec3 sb = sideAt(b, along, viewer) * (lerp(style.startWidth, style.endWidth, tb) * 0.5f);
    const auto ca = toVertexColor(glm::mix(style.startColor, style.endColor, ta));
    const auto cb = toVertexColor(glm::mix(style.startColor, style.endColor, tb));
    // One constant texture coordinate keeps the texture from varying along or across the ribbon.
    const EffectVertex v0{a - sa, Vec2(0.5f), ca}, v1{a + sa, Vec2(0.5f), ca};
    const EffectVertex v2{b + sb, Vec2(0.5f), cb}, v3{b - sb, Vec2(0.5f), cb};
    out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
  }
}

}  // namespace engine
