// Inside of PhysicsWorld: the Bullet objects, the records kept for every live collider and body,
// the shape cache for triangle meshes and the table of touching pairs. Internal to engine/physics;
// nothing outside the module includes it. Depends on Bullet and the module's public headers.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/upright_contacts.h"

namespace engine::detail {

struct BodyProxy;

/// What every Bullet collision object of ours points at through its user pointer.
struct ObjectTag {
  enum class Kind { Collider, Body };
  explicit ObjectTag(Kind k) : kind(k) {}
  Kind kind;
  bool isStatic = true;       // pairs only with moving things
  bool solid = true;          // false for a body without colliders: it collides with nothing
  bool trigger = false;
  int layer = 0;              // row of the layer collision table
  uint32_t queryLayers = 0;   // layer bits ray casts and overlaps see it on
  const void* owner = nullptr;  // the body or controller it moves with; no pairs within one owner
};

struct ColliderProxy : ObjectTag {
  ColliderProxy(PhysicsWorld::Impl& w, Collider& c) : ObjectTag(Kind::Collider), world(&w), collider(&c) {}
  PhysicsWorld::Impl* world;
  Collider* collider;
  CharacterController* controller = nullptr;
  const MeshCollider* meshCollider = nullptr;
  Rigidbody* attached = nullptr;              // the body it moves with, if any
  BodyProxy* body = nullptr;                  // set when a part of that body's compound
  std::unique_ptr<btCollisionShape> shape;    // null when the collider has nothing to collide with
  std::unique_ptr<btCollisionObject> object;  // when standing alone in the world
  std::unique_ptr<btCapsuleShape> sweepShape;  // controllers: the capsule without its contact skin
  int childIndex = -1;
  bool placed = false;
  size_t slot = 0;

  // State last pushed to Bullet.
  uint64_t version = 0;
  Vec4 params{0.0f};
  Vec3 center{0.0f};
  Vec3 scale{1.0f};
  bool isTrigger = false;
  const TriangleMesh* mesh = nullptr;
  btTransform localToBody = btTransform::getIdentity();
};

struct BodyProxy : ObjectTag {
  BodyProxy(PhysicsWorld::Impl& w, Rigidbody& r) : ObjectTag(Kind::Body), world(&w), rb(&r) {}
  PhysicsWorld::Impl* world;
  Rigidbody* rb;
  std::unique_ptr<btCollisionShape> shape;  // compound of the parts, or empty
  std::unique_ptr<btDefaultMotionState> motion;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> parts;
  btVector3 centerOfMass{0, 0, 0};  // in the object's frame (unscaled)
  bool partsDirty = true;
  bool inWorld = false;
  size_t slot = 0;
  int depth = 0;
  Vec3 preStepVelocity{0.0f};

  // Settings last pushed to Bullet.
  uint64_t version = 0;
  float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
  bool useGravity = true, kinematic = false;
};

/// The mass Bullet is given: a body set to zero or less still needs some.
inline float simulatedMass(const Rigidbody& rb) { return std::max(rb.mass, 1e-4f); }

inline ObjectTag* tagOf(const btCollisionObject* o) { return o ? static_cast<ObjectTag*>(o->getUserPointer()) : nullptr; }

/// The collider of a collision object, picking the compound part by `index` for bodies.
ColliderProxy* partOf(const btCollisionObject* o, int index);

/// Keeps broadphase pairs to those that may touch: not static with static, not within one owner,
/// not between layers the collision table keeps apart.
struct PairFilter : btOverlapFilterCallback {
  const PhysicsWorld::Impl* impl = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

/// Two colliders that touched in the last step.
struct ContactPair {
  ColliderProxy* a;
  ColliderProxy* b;
  bool trigger;
  bool entered = false;  // enter was delivered
  Vec3 point{0.0f};
  Vec3 normal{0.0f};     // from b towards a
};

struct PairKey {
  const ColliderProxy* a;
  const ColliderProxy* b;
  bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const {
    return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
  }
};

/// An exit owed to the other side of a trigger pair whose collider just left the world.
struct PendingExit {
  Ref<Collider> leaving;
  Ref<Collider> other;
};

struct MeshEntry {
  std::shared_ptr<const TriangleMesh> mesh;  // kept alive: Bullet reads its arrays in place
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  int users = 0;
};

}  // namespace engine::detail

namespace engine {

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  detail::UprightContacts uprightContacts{dispatcher, config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  detail::PairFilter filter;

  Vec3 gravity{0.0f, -9.81f, 0.0f};
  std::array<uint32_t, kLayerCount> ignoredLayers{};  // bit b of row a: layers a and b never touch
  float stepDt = 0.02f;

  std::vector<std::unique_ptr<detail::ColliderProxy>> colliders;
  std::vector<std::unique_ptr<detail::BodyProxy>> bodies;
  std::vector<detail::ColliderProxy*> pending;  // registered, not yet placed
  bool bodiesDirty = false;                     // some body must rebuild its compound
  std::vector<detail::BodyProxy*> bodyOrder;    // parents before children, for the write-back
  bool bodyOrderDirty = false;
  uint64_t syncedEpoch = 0;
  uint64_t syncedLayers = 0;  // GameObject::layerChangeCount() at the last sync: queries see new layers
  std::unordered_map<const TriangleMesh*, detail::MeshEntry> meshes;

  std::vector<detail::ContactPair> pairs;
  std::unordered_map<detail::PairKey, size_t, detail::PairKeyHash> pairIndex;

  bool layersIgnored(int a, int b) const;

  // ---- registration and placement (physics_world.cpp) -----------------------------------------
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);
  /// Takes the collider out of Bullet and queues it to be placed again (attachment or kind changed).
  void unplace(detail::ColliderProxy& p);
  void place(detail::ColliderProxy& p);
  void placePending();
  void rebuildBody(detail::BodyProxy& b);
  void addToWorld(detail::BodyProxy& b);
  void removeFromWorld(detail::BodyProxy& b);
  void refilter(btCollisionObject& o);
  void wakeBodiesNear(const btCollisionObject& o);

  // ---- keeping Bullet up to date (physics_world.cpp) --------------------------------------------
  /// Before a query or a move: what moved, switched or changed layer since the last sync. Changed
  /// shape fields wait for the step's full sync, so a query in a frame of many moves does not
  /// re-read every collider's fields.
  void syncIfNeeded();
  void syncMoves();
  void sync();
  void syncCollider(detail::ColliderProxy& p);
  bool fieldsChanged(const detail::ColliderProxy& p, const Vec3& scale) const;
  void syncBody(detail::BodyProxy& b);
  void applyBodySettings(detail::BodyProxy& b);
  void writeBack();

  // ---- shapes (shapes.cpp) ------------------------------------------------------------------------
  std::unique_ptr<btCollisionShape> buildShape(detail::ColliderProxy& p);
  btBvhTriangleMeshShape* acquireMesh(const std::shared_ptr<const TriangleMesh>& mesh);
  void releaseMesh(const TriangleMesh* mesh);
  void releaseShape(detail::ColliderProxy& p);

  // ---- character controllers (character_controller.cpp) --------------------------------------------
  /// Applies new height, radius or centre, unless that would grow the capsule into geometry.
  void applyControllerShape(detail::ColliderProxy& p);

  // ---- contacts (contacts.cpp) --------------------------------------------------------------------
  void dispatchContacts();
  /// Forgets every pair of a collider leaving the world; returns the trigger exits it owes.
  std::vector<detail::PendingExit> dropPairsOf(detail::ColliderProxy& p);
  void deliverExits(const std::vector<detail::PendingExit>& exits);
  void rebuildPairIndex();
};

/// Pose of the collider's shape in the world (scale is baked into the shape).
btTransform colliderWorldPose(const Collider& c);
/// Whether a world point lies inside a box, sphere or capsule placed at `pose` (never for meshes).
bool shapeContains(const btCollisionShape& shape, const btTransform& pose, const btVector3& point);

}  // namespace engine
