// Axis-aligned boxes in world space: collider bounds, overlap pre-checks, navmesh bake extents.
// Depends only on the core math types.
#pragma once

#include "engine/core/mathx.h"

namespace engine {

struct Bounds {
  Vec3 center{0.0f};
  Vec3 extents{0.0f};  // half the size on each axis

  static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(const Vec3& p) const {
    return glm::all(glm::lessThanEqual(glm::abs(p - center), extents));
  }
  bool intersects(const Bounds& o) const {
    return glm::all(glm::lessThanEqual(glm::abs(o.center - center), extents + o.extents));
  }
  /// Grows the box so that it holds `p`.
  void encapsulate(const Vec3& p) { *this = fromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void encapsulate(const Bounds& b) { *this = fromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  /// The point of the box nearest to `p` (p itself when inside).
  Vec3 closestPoint(const Vec3& p) const { return glm::clamp(p, min(), max()); }
};

}  // namespace engine
