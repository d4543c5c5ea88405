// Triangle meshes in CPU memory: the vertex layout the renderer uploads (position, normal, texture
// coordinate, colour), indices, and bounds for culling. Meshes are shared (std::shared_ptr) between
// renderers; the GPU copy is refreshed whenever `version` changes. Depends on engine/core math.
//
// Front faces wind counter-clockwise as seen on screen; MeshBuilder keeps to that.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/type_precision.hpp>

#include "engine/core/mathx.h"

namespace engine {

struct Vertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
  glm::u8vec4 color{255};
};

/// Axis-aligned box.
struct Aabb {
  Vec3 min{0.0f};
  Vec3 max{0.0f};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
  /// Box around this box after `m` (a loose fit for rotated boxes).
  Aabb transformed(const Mat4& m) const;
};

/// An RGBA colour in 0..1 as stored in vertices.
glm::u8vec4 toVertexColor(const Vec4& color);

class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangle list

  const Aabb& bounds() const { return bounds_; }
  size_t triangleCount() const { return indices.size() / 3; }
  uint64_t version() const { return version_; }
  /// Call after editing vertices or indices: refits the bounds and tells the GPU copy to refresh.
  void changed();

 private:
  Aabb bounds_;
  uint64_t version_ = 1;
};

}  // namespace engine
