// Checks on built meshes shared by the engine's and the game's geometry tests. Depends on
// engine/render/mesh.h and GLM.
#pragma once

#include <glm/geometric.hpp>

#include "engine/render/mesh.h"

namespace test {

/// Triangles that do not wind counter-clockwise on screen when seen from the side their normals
/// face: in our left-handed frame, cross(b - a, c - a) points away from the normal.
inline int wronglyWound(const engine::Mesh& m) {
  int wrong = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const engine::Vertex& a = m.vertices[m.indices[t]];
    const engine::Vertex& b = m.vertices[m.indices[t + 1]];
    const engine::Vertex& c = m.vertices[m.indices[t + 2]];
    const engine::Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(face) > 1e-7f && glm::dot(face, a.normal + b.normal + c.normal) > 0.0f) ++wrong;
  }
  return wrong;
}

}  // namespace test
