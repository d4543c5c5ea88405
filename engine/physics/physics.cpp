/*
 * Forwards each static query or setting to the world that PhysicsWorld::current() returns, looked
 * up again on every call, so no world is cached here. Without a world the queries return false or
 * an empty list, the setters do nothing and gravity reads as a fixed default. A hit's accessors
 * resolve its collider reference when they are called, not when the hit was made.
 */
#include "engine/physics/physics.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.get();
  return c ? &c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                      QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  return w && w->raycast(origin, direction, maxDistance, &hit, mask, triggers);
}

// Passes null in place of a hit, so the caller learns only whether something was struck.
bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  return w && w->raycast(origin, direction, maxDistance, nullptr, mask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  return w ? w->raycastAll(origin, direction, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  return w ? w->overlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::current();
  // This default also hides an earlier setGravity made without a world, which had nowhere to store
  // its value.
  return w ? w->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(const Vec3& g) {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->setGravity(g);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->ignoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
  PhysicsWorld* w = PhysicsWorld::current();
  // The world answers false for layers outside the table, so a bad index reads as "not ignored".
  return w && w->layersIgnored(layerA, layerB);
}

void Physics::syncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->syncTransforms();
}

}  // namespace engine
