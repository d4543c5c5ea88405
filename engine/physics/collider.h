// Collider components: the shapes the physics world collides, ray casts and overlaps against, and
// that the navigation bake reads as walkable or blocking geometry. A collider with no Rigidbody on
// its object or an ancestor (and that is not a CharacterController) is static. Shape fields are
// plain data; the physics world picks up changes to them, to the transform and to the active state
// at its next step. Depends on engine/core (Component, Transform) and bounds.h; Bullet stays in the .cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/mathx.h"
#include "engine/physics/bounds.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

namespace detail {
struct ColliderProxy;  // the physics world's record of a live collider
}

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center{0.0f};  // offset of the shape in the object's local space

  /// Static when no Rigidbody or CharacterController sits on this object or an ancestor: it only
  /// moves when game code moves it (level geometry, the navigation bake reads these).
  virtual bool isStatic() const;
  /// The enabled Rigidbody this collider moves with (on its object or the nearest ancestor), or null.
  Rigidbody* attachedRigidbody() const;
  /// Appends world-space triangles (3 vertices each) wound so cross(b-a, c-a) points out of the solid.
  virtual void appendWorldTriangles(std::vector<Vec3>& out) const;
  virtual Bounds worldBounds() const;

  void onEnable() override;
  void onDisable() override;

  // ---- used by the physics world ---------------------------------------------------------------
  /// Shape parameters in a fixed layout; the world rebuilds the shape when they change.
  virtual Vec4 shapeParams() const = 0;
  /// Where the shape sits in the world: position and rotation only, the object's scale is baked
  /// into the shape's dimensions.
  virtual void shapePose(Vec3& position, Quat& rotation) const;
  /// The object's scale as the shape uses it (absolute values, never below a tiny minimum).
  Vec3 shapeScale() const;
  detail::ColliderProxy* proxy() const { return proxy_; }
  void setProxy(detail::ColliderProxy* p) { proxy_ = p; }

 protected:
  /// Triangles in the shape's own frame (see shapePose), scale baked in, wound outward.
  virtual void appendLocalTriangles(std::vector<Vec3>& out) const = 0;

 private:
  detail::ColliderProxy* proxy_ = nullptr;  // owned by the world while registered
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.0f};
  Vec4 shapeParams() const override { return {size, 0.0f}; }
  Bounds worldBounds() const override;

 protected:
  void appendLocalTriangles(std::vector<Vec3>& out) const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Vec4 shapeParams() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
  Bounds worldBounds() const override;
  /// The radius after scaling (the largest axis of the object's scale).
  float worldRadius() const;

 protected:
  void appendLocalTriangles(std::vector<Vec3>& out) const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included; never shorter than 2 * radius
  int direction = 1;    // axis of the capsule: 0 X, 1 Y, 2 Z
  Vec4 shapeParams() const override { return {radius, height, float(direction), 0.0f}; }
  Bounds worldBounds() const override;
  /// Scaled radius and end-to-end height, and the axis (clamped to 0–2).
  void worldDimensions(float& r, float& h, int& axis) const;

 protected:
  void appendLocalTriangles(std::vector<Vec3>& out) const override;
};

/// Triangles in local space; several colliders may share one mesh.
struct TriangleMesh {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // 3 per triangle, wound outward
};

/// A static triangle mesh (level geometry). It always collides as static, even under a Rigidbody.
class MeshCollider : public Collider {
 public:
  std::shared_ptr<const TriangleMesh> mesh;
  bool isStatic() const override { return true; }
  Vec4 shapeParams() const override { return {0.0f, 0.0f, 0.0f, 0.0f}; }

 protected:
  void appendLocalTriangles(std::vector<Vec3>& out) const override;
};

/// One contact, as seen from the object that receives onCollisionEnter: `collider`, `gameObject`
/// and `rigidbody` are the other side's; `normal` points from the other side towards the receiver.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  Vec3 relativeVelocity{0.0f};  // receiver's velocity minus the other side's
};

}  // namespace engine
