/*
 * Generates each primitive around the origin, fixes its winding with orientByNormals, and merges
 * it through append, which bakes placement and tint into the vertices of out_. Generators
 * therefore need correct normals but may list triangles in either direction. build copies the
 * merged result and refits its bounds, and primitiveMesh runs the same path once per primitive and
 * then hands out the cached meshes.
 */
#include "engine/render/mesh_builder.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>

namespace engine {
namespace {

constexpr float kTau = glm::two_pi<float>();

// Applied right to left: scale, then rotate, then move, so the scale acts along the part's own
// axes.
Mat4 placement(const Vec3& center, const Quat& rotation, const Vec3& scale = Vec3(1.0f)) {
  return glm::translate(Mat4(1.0f), center) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
}

// Corners must come in order around the edge; the quad is split along the diagonal from a to c.
void addQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

/// Orders every triangle so it winds counter-clockwise on screen when its vertex normals face the
/// viewer. In our left-handed frame that is: cross(b - a, c - a) points away from the normal.
void orientByNormals(Mesh& m) {
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vertex& a = m.vertices[m.indices[t]];
    const Vertex& b = m.vertices[m.indices[t + 1]];
    const Vertex& c = m.vertices[m.indices[t + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // The unit plane's first triangle has edges (1,0,0) and (1,0,1), whose cross product is
    // (0,-1,0); against three normals of (0,1,0) the dot is -3, so it stays. A positive result
    // swaps two indices, and a zero-area triangle is left alone.
    if (glm::dot(face, a.normal + b.normal + c.normal) > 0.0f) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}

Mesh unitBox() {
  Mesh m;
  struct Face { Vec3 n, u, v; };
  const std::array<Face, 6> faces{{{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                   {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                                   {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}}};
  for (const Face& f : faces) {
    // Four new vertices per face, 24 in all, because a corner shared between faces could hold only
    // one normal and the edges would shade as if rounded.
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const std::array<Vec2, 4> corners{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
    for (const Vec2& c : corners)
      m.vertices.push_back({(f.n + f.u * c.x + f.v * c.y) * 0.5f, f.n, (c + 1.0f) * 0.5f});
    addQuad(m, base, base + 1, base + 2, base + 3);
  }
  return m;
}

/// Latitude-longitude sphere; with `stretch` > 0 the two halves move apart by it (a capsule).
Mesh lathe(float radius, float stretch, int segments, int rings) {
  Mesh m;
  const int half = rings / 2;
  // The equator ring appears twice when stretched, once per half, so the side is a plain band.
  const int rows = stretch > 0.0f ? rings + 2 : rings + 1;
  for (int row = 0; row < rows; ++row) {
    // Maps the extra row back to its ring: with 4 rings, rows 0 to 5 use rings 0, 1, 2, 2, 3, 4.
    // Rows 2 and 3 are both the equator, one raised and one lowered by half the stretch. This
    // relies on an even ring count.
    const int ring = stretch > 0.0f && row > half ? row - 1 : row;
    const float theta = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(rings);
    const float lift = stretch > 0.0f ? (row <= half ? stretch : -stretch) * 0.5f : 0.0f;
    // The first column is repeated at the end with u = 1; sharing it would make the last strip run
    // its texture backwards from almost 1 to 0.
    for (int s = 0; s <= segments; ++s) {
      const float phi = kTau * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
      const Vec2 uv{static_cast<float>(s) / static_cast<float>(segments),
                    1.0f - static_cast<float>(row) / static_cast<float>(rows - 1)};
      m.vertices.push_back({n * radius + Vec3(0, lift, 0), n, uv});
    }
  }
  // Vertices per row, counting the repeated seam column, so row r starts at r * stride.
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r + 1 < static_cast<uint32_t>(rows); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
      addQuad(m, r * stride + s, r * stride + s + 1, (r + 1) * stride + s + 1, (r + 1) * stride + s);
  return m;
}

// Adds a flat disc with its own rim vertices, since the side's rim normals point outwards and not
// along Y. The centre comes first, followed by segments + 1 rim points. Both caps list triangles
// in the same direction, and orientByNormals later flips whichever disagrees with `ny`.
void addCap(Mesh& m, float radius, float y, float ny, int segments) {
  const auto center = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float phi = kTau * static_cast<float>(s) / static_cast<float>(segments);
    const Vec2 c{std::cos(phi), std::sin(phi)};
    m.vertices.push_back({{c.x * radius, y, c.y * radius}, {0, ny, 0}, c * 0.5f + 0.5f});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s)
    m.indices.insert(m.indices.end(), {center, center + 1 + s, center + 2 + s});
}

Mesh unitCylinder(float radius, float height, int segments) {
  Mesh m;
  for (int side = 0; side < 2; ++side) {
    const float y = side == 0 ? height * 0.5f : -height * 0.5f;
    for (int s = 0; s <= segments; ++s) {
      const float phi = kTau * static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n{std::cos(phi), 0, std::sin(phi)};
      m.vertices.push_back({n * radius + Vec3(0, y, 0), n,
                            {static_cast<float>(s) / static_cast<float>(segments), side == 0 ? 1.0f : 0.0f}});
    }
  }
  // The top ring fills indices 0 to segments, so the bottom ring starts at stride.
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) addQuad(m, s, s + 1, stride + s + 1, stride + s);
  addCap(m, radius, height * 0.5f, 1.0f, segments);
  addCap(m, radius, -height * 0.5f, -1.0f, segments);
  return m;
}

// `normal` is stored as given, not derived from `u` and `v`, so it must be perpendicular to both.
Mesh unitRectangle(const Vec3& normal, const Vec3& u, const Vec3& v) {
  Mesh m;
  const std::array<Vec2, 4> corners{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
  for (const Vec2& c : corners) m.vertices.push_back({u * c.x + v * c.y, normal, c + 0.5f});
  addQuad(m, 0, 1, 2, 3);
  return m;
}

/// Appends `part` (already wound correctly) through `m`, keeping the winding under mirroring.
void append(Mesh& out, const Mesh& part, const Mat4& m, const Vec4& tint) {
  // Shifts the part's indices past the vertices already merged: after one box, index 0 of the next
  // part becomes 24.
  const auto base = static_cast<uint32_t>(out.vertices.size());
  // The inverse transpose keeps normals perpendicular to surfaces under uneven scale, so `m` must
  // be invertible. Scaling X by 2 turns a normal along (1,1,0) into (0.5,1,0) before it is
  // normalized again.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  for (Vertex v : part.vertices) {
    v.position = Vec3(m * Vec4(v.position, 1.0f));
    v.normal = glm::normalize(normalMatrix * v.normal);
    // Bytes go back to 0..1 for the multiplication; toVertexColor then clamps, so a tint above 1
    // cannot wrap a byte around.
    v.color = toVertexColor(Vec4(v.color) / 255.0f * tint);
    out.vertices.push_back(v);
  }
  // Mirroring along one axis gives a negative determinant and reverses the winding, so two indices
  // are swapped to restore it. Mirroring along two axes amounts to a rotation and needs no swap.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    const uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
    if (mirrored) out.indices.insert(out.indices.end(), {base + a, base + c, base + b});
    else out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
  }
}

Mesh oriented(Mesh m) {
  orientByNormals(m);
  return m;
}

}  // namespace

MeshBuilder& MeshBuilder::box(const Vec3& center, const Vec3& size, const Vec4& color, const Quat& rotation) {
  // Built on the first call and reused, since size, rotation and colour are all applied by append.
  static const Mesh unit = oriented(unitBox());
  append(out_, unit, placement(center, rotation, size), color);
  return *this;
}

MeshBuilder& MeshBuilder::sphere(const Vec3& center, float radius, const Vec4& color, int segments, int rings) {
  // Built anew per call because the vertices depend on the counts. Fewer than 3 segments or 2
  // rings would enclose no volume, hence the minimums.
  append(out_, oriented(lathe(radius, 0.0f, std::max(segments, 3), std::max(rings, 2))),
         placement(center, kIdentity), color);
  return *this;
}

MeshBuilder& MeshBuilder::cylinder(const Vec3& center, float radius, float height, const Vec4& color,
                                   const Quat& rotation, int segments) {
  append(out_, oriented(unitCylinder(radius, height, std::max(segments, 3))), placement(center, rotation), color);
  return *this;
}

MeshBuilder& MeshBuilder::capsule(const Vec3& center, float radius, float height, const Vec4& color,
                                  const Quat& rotation, int segments) {
  // Length of the straight part: height 2 with radius 0.5 leaves 1. A height below the diameter
  // gives 0, which yields a plain sphere of the full radius.
  const float side = std::max(height - 2.0f * radius, 0.0f);
  // Clearing the lowest bit rounds down to even: 10 segments give 5, then 4 rings.
  const int rings = std::max(segments / 2, 2) & ~1;  // even, so the equator splits the halves
  append(out_, oriented(lathe(radius, side, std::max(segments, 3), rings)), placement(center, rotation), color);
  return *this;
}

MeshBuilder& MeshBuilder::plane(const Vec3& center, const Vec2& size, const Vec4& color) {
  static const Mesh unit = oriented(unitRectangle({0, 1, 0}, {1, 0, 0}, {0, 0, 1}));
  // The Y scale stays 1 although the plane is flat, because a zero would leave append's normal
  // matrix without an inverse.
  append(out_, unit, placement(center, kIdentity, Vec3(size.x, 1.0f, size.y)), color);
  return *this;
}

MeshBuilder& MeshBuilder::quad(const Vec3& center, const Vec2& size, const Vec4& color, const Quat& rotation) {
  static const Mesh unit = oriented(unitRectangle({0, 0, -1}, {1, 0, 0}, {0, 1, 0}));
  append(out_, unit, placement(center, rotation, Vec3(size.x, size.y, 1.0f)), color);
  return *this;
}

MeshBuilder& MeshBuilder::mesh(const Mesh& part, const Mat4& where, const Vec4& tint) {
  append(out_, part, where, tint);
  return *this;
}

std::shared_ptr<Mesh> MeshBuilder::build() const {
  // The copy leaves the builder usable, and parts added later do not reach meshes already built.
  // append does not refit bounds, so changed() must run here.
  auto m = std::make_shared<Mesh>(out_);
  m->changed();
  return m;
}

std::shared_ptr<Mesh> primitiveMesh(Primitive type) {
  static const auto make = [](Primitive t) {
    const Vec4 white{1.0f};
    MeshBuilder b;
    switch (t) {
      case Primitive::Cube: b.box(Vec3(0.0f), Vec3(1.0f), white); break;
      case Primitive::Sphere: b.sphere(Vec3(0.0f), 0.5f, white, 24, 16); break;
      case Primitive::Capsule: b.capsule(Vec3(0.0f), 0.5f, 2.0f, white, kIdentity, 24); break;
      case Primitive::Cylinder: b.cylinder(Vec3(0.0f), 0.5f, 2.0f, white, kIdentity, 24); break;
      case Primitive::Plane: b.plane(Vec3(0.0f), Vec2(10.0f), white); break;
      case Primitive::Quad: b.quad(Vec3(0.0f), Vec2(1.0f), white); break;
    }
    return b.build();
  };
  // The order must match the enumerators of Primitive, whose value is the index below. Callers
  // share these pointers, so editing a returned mesh alters it for everyone using that primitive.
  static const std::array<std::shared_ptr<Mesh>, 6> meshes{
      make(Primitive::Cube), make(Primitive::Sphere), make(Primitive::Capsule),
      make(Primitive::Cylinder), make(Primitive::Plane), make(Primitive::Quad)};
  return meshes[static_cast<size_t>(type)];
}

}  // namespace engine
