/*
 * Turns a placement on the ground into a textured quad. place() limits its inputs and keeps the
 * ground point as an offset from the object's position, point() adds that offset back, and
 * buildGeometry() sets four corners around the result and appends them as six vertices. Enabling
 * and disabling join and leave the renderer.
 */
#include "engine/render/blob_shadow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/registration.h"

namespace engine {
namespace {

Vec3 unitNormal(const Vec3& n) {
  const float len = glm::length(n);
  return std::isfinite(len) && len > 1e-6f ? n / len : kUp;
}

/// Two axes across the surface, at right angles to the normal and to each other.
std::pair<Vec3, Vec3> surfaceAxes(const Vec3& normal) {
  // A reference axis nearly parallel to the normal would give a cross product too short to
  // normalise, so a normal whose x reaches 0.9 either way is crossed with kForward instead.
  const Vec3 across = glm::normalize(glm::cross(normal, std::abs(normal.x) < 0.9f ? kRight : kForward));
  return {across, glm::cross(across, normal)};
}

}  // namespace

void BlobShadow::place(const Vec3& ground, const Vec3& normal, float radius, float opacity) {
  offset_ = ground - transform().position();
  normal_ = unitNormal(normal);
  // The finite test is needed because max and clamp pass NaN through.
  radius_ = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
  opacity_ = std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 0.0f;
  shown_ = opacity_ > 0.0f && radius_ > 0.0f;
}

Vec3 BlobShadow::point() const { return transform().position() + offset_; }

void BlobShadow::buildGeometry(std::vector<EffectVertex>& out) const {
  if (!shown_) return;
  const auto [u, v] = surfaceAxes(normal_);
  const Vec3 centre = point() + normal_ * kLift;
  const auto color = toVertexColor(Vec4(0.0f, 0.0f, 0.0f, opacity_));
  const auto corner = [&](float a, float b) {
    return EffectVertex{centre + (u * a + v * b) * radius_, Vec2((a + 1.0f) * 0.5f, (b + 1.0f) * 0.5f), color};
  };
  const EffectVertex v0 = corner(-1, -1), v1 = corner(1, -1), v2 = corner(1, 1), v3 = corner(-1, 1);
  out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
}

void BlobShadow::onEnable() { detail::joinRenderer(*this); }
void BlobShadow::onDisable() { detail::leaveRenderer(*this); }

}  // namespace engine
