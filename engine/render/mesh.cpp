#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

Aabb Aabb::transformed(const Mat4& m) const {
  const Vec3 c = Vec3(m * Vec4(center(), 1.0f));
  const Vec3 e = extents();
  // Each world axis extent is the sum of the absolute projections of the local axes.
  Vec3 we{0.0f};
  for (int axis = 0; axis < 3; ++axis) we += glm::abs(Vec3(m[axis])) * e[axis];
  return {c - we, c + we};
}

glm::u8vec4 toVertexColor(const Vec4& color) {
  const Vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
  return glm::u8vec4(c);
}

void Mesh::changed() {
  ++version_;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  bounds_.min = bounds_.max = vertices.front().position;
  for (const Vertex& v : vertices) {
    bounds_.min = glm::min(bounds_.min, v.position);
    bounds_.max = glm::max(bounds_.max, v.position);
  }
}

}  // namespace engine
