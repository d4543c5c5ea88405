// Builds procedural meshes from primitive parts (box, sphere, cylinder, capsule, plane, quad and
// other meshes), each placed, rotated and coloured, merged into one mesh so a prop, a humanoid or a
// gun draws in one call. Also the shared unit primitives, so objects made from the same primitive
// share one mesh and batch together. Depends on render/mesh.h.
//
// Unit sizes follow the usual engine primitives: cube 1, sphere diameter 1, capsule and cylinder
// height 2 and diameter 1 along Y, plane 10 x 10 facing up, quad 1 x 1 facing -Z.
#pragma once

#include <memory>

#include "engine/render/mesh.h"

namespace engine {

class MeshBuilder {
 public:
  MeshBuilder& box(const Vec3& center, const Vec3& size, const Vec4& color, const Quat& rotation = kIdentity);
  MeshBuilder& sphere(const Vec3& center, float radius, const Vec4& color, int segments = 16, int rings = 12);
  /// Cylinder along the (rotated) Y axis.
  MeshBuilder& cylinder(const Vec3& center, float radius, float height, const Vec4& color,
                        const Quat& rotation = kIdentity, int segments = 16);
  /// Capsule along the (rotated) Y axis; `height` includes both caps.
  MeshBuilder& capsule(const Vec3& center, float radius, float height, const Vec4& color,
                       const Quat& rotation = kIdentity, int segments = 16);
  /// Flat rectangle facing +Y, `size` along X and Z.
  MeshBuilder& plane(const Vec3& center, const Vec2& size, const Vec4& color);
  /// Flat rectangle facing -Z (towards a viewer looking along +Z), `size` along X and Y.
  MeshBuilder& quad(const Vec3& center, const Vec2& size, const Vec4& color, const Quat& rotation = kIdentity);
  /// Another mesh placed by `placement`, its vertex colours multiplied by `tint`.
  MeshBuilder& mesh(const Mesh& part, const Mat4& placement, const Vec4& tint = Vec4(1.0f));

  size_t vertexCount() const { return out_.vertices.size(); }
  std::shared_ptr<Mesh> build() const;

 private:
  Mesh out_;
};

enum class Primitive { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// The shared white unit mesh of a primitive (built once per process).
std::shared_ptr<Mesh> primitiveMesh(Primitive type);

}  // namespace engine
