// Small level geometry for the navigation tests: boxes as outward-wound world triangles.
#pragma once

#include <vector>

#include "engine/core/mathx.h"

namespace navtest {

using engine::Vec3;

/// Appends the 12 triangles of an axis-aligned box, each wound so cross(b-a, c-a) points outward.
inline void appendBox(std::vector<Vec3>& out, const Vec3& center, const Vec3& half) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      Vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = side;
      u[(axis + 1) % 3] = half[(axis + 1) % 3];
      v[(axis + 2) % 3] = half[(axis + 2) % 3];
      const Vec3 c = center + n * half[axis];
      Vec3 q[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
      if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), n) < 0.0f) std::swap(q[1], q[3]);
      out.insert(out.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
  }
}

/// A floor slab whose top is at y = 0, `size` metres square, centred on the origin.
inline void appendFloor(std::vector<Vec3>& out, float size) {
  appendBox(out, {0.0f, -0.5f, 0.0f}, {size * 0.5f, 0.5f, size * 0.5f});
}

/// A 30 m floor with a wall 12 m long across the middle (x from -6 to 6 at z = 0).
inline std::vector<Vec3> floorWithWall() {
  std::vector<Vec3> tris;
  appendFloor(tris, 30.0f);
  appendBox(tris, {0.0f, 1.5f, 0.0f}, {6.0f, 1.5f, 0.5f});
  return tris;
}

}  // namespace navtest
