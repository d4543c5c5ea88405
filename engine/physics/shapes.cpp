// Bullet shapes for each collider type, with the object's scale baked into the dimensions, and
// the shared BVH of each triangle mesh.
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace engine {

using detail::ColliderProxy;

namespace {

// Smallest half extent or radius, so that a zero size does not give Bullet a flat or empty shape.
constexpr btScalar kMinExtent = 1e-4f;
constexpr btScalar kBoxMargin = 0.04f;  // Bullet's default; smaller for thin boxes

std::unique_ptr<btCollisionShape> boxShape(const BoxCollider& c) {
  btVector3 half = detail::toBt(glm::abs(c.size) * c.shapeScale() * 0.5f);
  half.setMax(btVector3(kMinExtent, kMinExtent, kMinExtent));
  auto box = std::make_unique<btBoxShape>(half);
  // The margin stays within a fifth of the thinnest half extent: half extents (1, 0.05, 1) get
  // 0.01 instead of 0.04. Bullet counts it inside the box, so the outer size does not grow.
  box->setMargin(std::min(kBoxMargin, half[half.minAxis()] * 0.2f));
  return box;
}

std::unique_ptr<btCapsuleShape> capsuleAlong(int axis, btScalar r, btScalar height) {
  // `height` is the full length, while Bullet wants the distance between the cap centres: radius
  // 0.5 and height 2 leave 1. A height below the diameter gives 0, a sphere.
  btScalar straight = std::max(btScalar(0), height - 2 * r);
  if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
  if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
  return std::make_unique<btCapsuleShape>(r, straight);
}

std::unique_ptr<btCollisionShape> capsuleShape(const CapsuleCollider& c) {
  float r, h;
  int axis;
  c.worldDimensions(r, h, axis);
  return capsuleAlong(axis, std::max(btScalar(r), kMinExtent), h);
}

/// Why a mesh cannot be used, or null when it is fine.
const char* meshProblem(const TriangleMesh& m) {
  if (m.indices.empty()) return "it has no triangles";
  if (m.indices.size() % 3 != 0) return "its index count is not a multiple of 3";
  for (uint32_t i : m.indices)
    if (i >= m.vertices.size()) return "an index points past the vertex list";
  for (const Vec3& v : m.vertices)
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "a vertex is not a number";
  return nullptr;
}

}  // namespace

std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::buildShape(ColliderProxy& p) {
  Collider& c = *p.collider;
  if (const CharacterController* cc = p.controller) {
    // The world sees the capsule with a thin skin around it, so that the surfaces the controller
    // rests against (kept `skinWidth` away by move) still count as touching.
    btScalar r = std::max(std::abs(cc->radius), float(kMinExtent));
    btScalar h = std::max(std::abs(cc->height), 2 * r);
    // Radius and height grow by the same skin at each end, so the straight part keeps its length:
    // radius 0.5, height 2 and `skinWidth` 0.08 give a skin of 0.12 and an outer capsule of radius
    // 0.62 and height 2.24. `sweepShape` stays without the skin.
    btScalar skin = std::max(cc->skinWidth, 0.0f) * 1.5f;
    p.sweepShape = capsuleAlong(1, r, h);
    return capsuleAlong(1, r + skin, h + 2 * skin);
  }
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) return boxShape(*box);
  if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
    return std::make_unique<btSphereShape>(std::max(btScalar(sphere->worldRadius()), kMinExtent));
  if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) return capsuleShape(*capsule);
  if (p.meshCollider) {
    btBvhTriangleMeshShape* bvh = acquireMesh(p.meshCollider->mesh);
    if (!bvh) return nullptr;
    // The BVH is shared unscaled; the wrapper adds this collider's scale and points at the BVH,
    // which must outlive it.
    return std::make_unique<btScaledBvhTriangleMeshShape>(bvh, detail::toBt(c.shapeScale()));
  }
  logWarning("PHYSICS: collider on \"{}\" has a shape the world does not know", c.name());
  return nullptr;
}

btBvhTriangleMeshShape* PhysicsWorld::Impl::acquireMesh(const std::shared_ptr<const TriangleMesh>& mesh) {
  if (!mesh) return nullptr;
  auto it = meshes.find(mesh.get());
  if (it == meshes.end()) {
    if (const char* problem = meshProblem(*mesh)) {
      logWarning("PHYSICS: a mesh collider's mesh is not used: {}", problem);
      return nullptr;
    }
    detail::MeshEntry e;
    // Holding the mesh keeps the arrays Bullet reads alive, and keeps its address, the map's key,
    // from being reused for another mesh.
    e.mesh = mesh;
    // Bullet reads the shared arrays in place: 32-bit indices, vertices packed as 3 floats.
    e.arrays = std::make_unique<btTriangleIndexVertexArray>(
        int(mesh->indices.size() / 3), reinterpret_cast<int*>(const_cast<uint32_t*>(mesh->indices.data())),
        int(3 * sizeof(uint32_t)), int(mesh->vertices.size()),
        reinterpret_cast<btScalar*>(const_cast<Vec3*>(mesh->vertices.data())), int(sizeof(Vec3)));
    e.shape = std::make_unique<btBvhTriangleMeshShape>(e.arrays.get(), true);
    // Moving the entry moves only the owning pointers, so the shape's pointer to `arrays` stays
    // valid.
    it = meshes.emplace(mesh.get(), std::move(e)).first;
  }
  // Each successful call counts one user and needs one releaseMesh; a null return counts none.
  ++it->second.users;
  return it->second.shape.get();
}

void PhysicsWorld::Impl::releaseMesh(const TriangleMesh* mesh) {
  auto it = meshes.find(mesh);
  if (it != meshes.end() && --it->second.users == 0) meshes.erase(it);
}

void PhysicsWorld::Impl::releaseShape(ColliderProxy& p) {
  // Read before the reset: a null shape means no mesh user was counted. The wrapper goes before
  // releaseMesh, which may delete the BVH it points at.
  bool usedMesh = p.meshCollider && p.shape;
  p.shape.reset();
  p.sweepShape.reset();
  if (usedMesh) releaseMesh(p.mesh);
}

bool shapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
  btVector3 local = pose.invXform(point);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      return std::abs(local.x()) < h.x() && std::abs(local.y()) < h.y() && std::abs(local.z()) < h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
      return local.length2() < r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      int axis = cap.getUpAxis();
      btScalar half = cap.getHalfHeight(), r = cap.getRadius();
      // What is left is the offset from the nearest point of the segment between the cap centres:
      // with half 1 and radius 0.5, a point 1.3 along the axis leaves 0.3 and is inside.
      local[axis] = local[axis] - std::clamp(local[axis], -half, half);
      return local.length2() < r * r;
    }
    default:
      // Other shapes, such as triangle meshes, count as containing no point.
      return false;
  }
}

}  // namespace engine
