// The physics system: one Bullet world per engine. Components register themselves on enable and
// leave on disable; each fixed step pushes transform and field changes into Bullet, steps it once,
// writes dynamic bodies back to their transforms and delivers trigger and collision contacts to
// the components of both objects. Register it with `engine.addSystem<PhysicsWorld>()`; game code
// uses the Physics facade (physics.h). Depends on engine/core; Bullet stays behind `Impl`.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterController;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The current engine's world, or null when there is none.
  static PhysicsWorld* current();
  /// The world of the engine that owns `component`, or null.
  static PhysicsWorld* of(const Component& component);

  void fixedStep(float dt) override;
  /// A new scene's colliders are all in: rebalance the broadphase tree for them.
  void sceneActivated() override { optimizeBroadphase(); }
  /// Rebalances Bullet's tree of bounds (done at scene activation; after building a level by hand,
  /// call it once).
  void optimizeBroadphase();

  Vec3 gravity() const;
  void setGravity(const Vec3& g);
  void ignoreLayerCollision(int layerA, int layerB, bool ignore);
  bool layersIgnored(int layerA, int layerB) const;

  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit, LayerMask mask,
               QueryTriggers triggers);
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     LayerMask mask, QueryTriggers triggers);
  std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask mask, QueryTriggers triggers);
  /// Brings Bullet up to date with every transform change since the last sync.
  void syncTransforms();

  // ---- called by the components' enable/disable hooks ------------------------------------------
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void addBody(Rigidbody& rb);
  void removeBody(Rigidbody& rb);

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
