// A camera's view volume as six planes, for skipping objects no camera can see. Works on any
// OpenGL-style (-w..w depth) view-projection matrix. Depends on render/mesh.h (Aabb).
#pragma once

#include <array>

#include "engine/render/mesh.h"

namespace engine {

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  /// False only when the box is wholly outside one plane (so it may keep a few unseen boxes).
  bool intersects(const Aabb& box) const;
  bool intersectsSphere(const Vec3& center, float radius) const;

 private:
  std::array<Vec4, 6> planes_;  // xyz normal pointing inside, w offset
};

}  // namespace engine
