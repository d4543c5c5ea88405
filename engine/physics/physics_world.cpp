/*
 * Keeps a Bullet world in step with the engine's transforms, colliders and rigidbodies, and
 * carries simulated poses back. Components register through proxies; a new collider waits in
 * `pending` until a sync places it, either as a part of its body's compound shape or as a
 * collision object of its own. A fixed step syncs, simulates, writes body poses to the transforms,
 * syncs again and then dispatches contacts. Transform versions and copies of component fields held
 * in the proxies tell a sync what changed. Proxies and Bullet refer to each other by raw pointer,
 * so things must be unlinked before they are destroyed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/world_impl.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::ObjectTag;

namespace {

// Counts ancestors: a root gives 0, its grandchild 2. writeBack() sorts bodies by this number.
int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

btTransform objectPose(const Transform& t) { return detail::toBt(t.position(), t.rotation()); }

/// The enabled controller on `c`'s object or an ancestor: colliders below a controller move with it.
const CharacterController* controllerAbove(const Collider& c) {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    if (auto* cc = t->gameObject().getComponent<CharacterController>(); cc && cc->isActiveAndEnabled()) return cc;
  return nullptr;
}

/// Whether the collider now moves with another body or controller than the one it was placed with:
/// its object, or one above it, was re-parented. A collider on its body's own object cannot change.
bool attachmentChanged(const ColliderProxy& p) {
  const Collider& c = *p.collider;
  if (p.controller || (p.body && &c.gameObject() == &p.body->rb->gameObject())) return false;
  Rigidbody* rb = c.attachedRigidbody();
  // Without a rigidbody, place() stored the controller above as the owner, so that is compared
  // too. With one, the owner is the rigidbody itself and the first test covers it.
  return rb != p.attached || (!rb && controllerAbove(c) != p.owner);
}

/// Bullet's damping keeps (1 - d)^dt of the velocity per step; drag keeps 1 / (1 + drag * dt).
btScalar dampingFor(float drag, float dt) {
  // Setting the two factors equal gives d = 1 - (1 + drag * dt)^(-1/dt). With drag 1 and dt 0.02
  // that is 1 - 1.02^-50, about 0.63, and 0.37^0.02 is again about 1/1.02 per step. A dt of zero
  // would divide by zero, so it yields no damping.
  if (drag <= 0.0f || dt <= 0.0f) return 0;
  return btScalar(std::clamp(1.0 - std::pow(1.0 + double(drag) * dt, -1.0 / dt), 0.0, 1.0));
}

// The outer abs measures the distance from 1; the inner one is there because q and -q are the same
// rotation. The tolerance lets through turns of up to about half a degree. syncCollider() compares
// against the pose of the last rebuild, so small drifts add up until they count.
bool samePose(const btTransform& a, const btTransform& b) {
  constexpr btScalar kEps = 1e-5f;
  return (a.getOrigin() - b.getOrigin()).length2() < kEps * kEps &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1) < kEps;
}

// The volume of the bounding box, not of the shape: a sphere of radius 1 weighs in as 8. The floor
// keeps the total in rebuildBody() above zero, even for a flat shape.
btScalar shapeVolume(const btCollisionShape& s) {
  btVector3 lo, hi;
  s.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 e = hi - lo;
  return std::max(e.x() * e.y() * e.z(), btScalar(1e-9f));
}

}  // namespace

btTransform colliderWorldPose(const Collider& c) {
  Vec3 p;
  Quat q;
  c.shapePose(p, q);
  return detail::toBt(p, q);
}

// ---- the system ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, because unique_ptr needs that to destroy it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::current() {
  return Engine::hasCurrent() ? Engine::current().system<PhysicsWorld>() : nullptr;
}

PhysicsWorld* PhysicsWorld::of(const Component& component) {
  return component.gameObject().engine().system<PhysicsWorld>();
}

void PhysicsWorld::fixedStep(float dt) {
  Impl& w = *impl_;
  // Set before the sync, since applyBodySettings() works out the damping from it.
  w.stepDt = dt;
  w.sync();
  // Taken after the sync and before the solver, which overwrites these velocities when bodies
  // collide.
  for (auto& b : w.bodies) b->preStepVelocity = detail::toGlm(b->body->getLinearVelocity());
  // Zero substeps makes Bullet advance by dt in a single step instead of dividing it by its own
  // fixed step.
  w.world.stepSimulation(dt, 0);
  w.writeBack();
  // The write-back has just moved transforms; triggers and mesh colliders below a body have
  // objects of their own, which must follow before contacts go out.
  w.syncIfNeeded();
  w.dispatchContacts();
}

void PhysicsWorld::optimizeBroadphase() {
  impl_->syncIfNeeded();
  impl_->broadphase.optimize();
}

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& g) {
  impl_->gravity = g;
  impl_->world.setGravity(detail::toBt(g));
  // Bodies are flagged to ignore the world's gravity, so each has to be handed the new value.
  for (auto& b : impl_->bodies) impl_->applyBodySettings(*b);
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
    logWarning("PHYSICS: no layer pair {} / {}; layers are 0 to {}", a, b, kLayerCount - 1);
    return;
  }
  // Sets or clears one bit in one row. Both orders are written to keep the table symmetric:
  // ignoring 2 and 5 sets bit 5 of row 2 and bit 2 of row 5, so a lookup may name the layers
  // either way round.
  auto set = [&](int row, int col) {
    if (ignore) impl_->ignoredLayers[row] |= 1u << col;
    else impl_->ignoredLayers[row] &= ~(1u << col);
  };
  set(a, b);
  set(b, a);
  // Existing pairs were admitted under the old table.
  for (auto& p : impl_->colliders)
    if (p->object) impl_->refilter(*p->object);
  // Parts of a compound have no object of their own; their body's proxy stands for them here.
  for (auto& bp : impl_->bodies)
    if (bp->inWorld) impl_->refilter(*bp->body);
}

bool PhysicsWorld::layersIgnored(int a, int b) const { return impl_->layersIgnored(a, b); }

void PhysicsWorld::syncTransforms() { impl_->syncIfNeeded(); }

void PhysicsWorld::addCollider(Collider& c) { impl_->addCollider(c); }
void PhysicsWorld::removeCollider(Collider& c) { impl_->removeCollider(c); }
void PhysicsWorld::addBody(Rigidbody& rb) { impl_->addBody(rb); }
void PhysicsWorld::removeBody(Rigidbody& rb) { impl_->removeBody(rb); }

// ---- Impl: set-up ----------------------------------------------------------------------------

PhysicsWorld::Impl::Impl() {
  filter.impl = this;
  world.getPairCache()->setOverlapFilterCallback(&filter);
  world.setGravity(detail::toBt(gravity));
  // Static colliders sleep and get their bounds refreshed only when they move (syncCollider).
  world.setForceUpdateAllAabbs(false);
}

// Objects leave Bullet's world before they are freed, and components that outlive it get a null
// proxy instead of a dangling one. Bodies go before colliders because their compounds point at the
// colliders' shapes. No contact exits are delivered on this path.
PhysicsWorld::Impl::~Impl() {
  for (auto& b : bodies) {
    if (b->inWorld) world.removeRigidBody(b->body.get());
    b->rb->setProxy(nullptr);
  }
  for (auto& p : colliders) {
    if (p->object) world.removeCollisionObject(p->object.get());
    p->collider->setProxy(nullptr);
  }
  bodies.clear();
  colliders.clear();
  meshes.clear();
}

bool PhysicsWorld::Impl::layersIgnored(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (ignoredLayers[a] >> b) & 1u;
}

// Bullet drops the object's cached pairs and makes its proxy anew, so overlaps are found and
// filtered again. The handle is null while the object is outside the world.
void PhysicsWorld::Impl::refilter(btCollisionObject& o) {
  if (o.getBroadphaseHandle()) world.refreshBroadphaseProxy(&o);
}

// Compares broadphase bounds, so bodies that are merely close wake as well. Kinematic bodies are
// passed over because applyBodySettings() keeps them from sleeping.
void PhysicsWorld::Impl::wakeBodiesNear(const btCollisionObject& o) {
  const btBroadphaseProxy* h = o.getBroadphaseHandle();
  if (!h) return;
  for (auto& b : bodies) {
    const btBroadphaseProxy* bh = b->body->getBroadphaseHandle();
    if (b->inWorld && !b->kinematic && bh && TestAabbAgainstAabb2(h->m_aabbMin, h->m_aabbMax, bh->m_aabbMin, bh->m_aabbMax))
      b->body->activate(true);
  }
}

// ---- Impl: registration ----------------------------------------------------------------------

void PhysicsWorld::Impl::addCollider(Collider& c) {
  if (c.proxy()) return;
  auto p = std::make_unique<ColliderProxy>(*this, c);
  p->controller = dynamic_cast<CharacterController*>(&c);
  p->meshCollider = dynamic_cast<MeshCollider*>(&c);
  // The proxy's own index in the list, which lets removeCollider() take it out without a search.
  p->slot = colliders.size();
  c.setProxy(p.get());
  // Only queued here: the next sync reads the component's fields, so values set after this call
  // still count. The raw pointer stays good when `colliders` grows, as the proxy itself lives on
  // the heap.
  pending.push_back(p.get());
  colliders.push_back(std::move(p));
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
  ColliderProxy* p = c.proxy();
  if (!p) return;
  // Collected while the proxy is still whole, since unplace() and the pop below take it apart.
  std::vector<detail::PendingExit> exits = dropPairsOf(*p);
  unplace(*p);
  pending.erase(std::remove(pending.begin(), pending.end(), p), pending.end());
  c.setProxy(nullptr);
  size_t slot = p->slot;
  // The last proxy takes over the freed slot and is told its new index before the pop destroys
  // `p`. With five colliders and slot 1, the one from slot 4 moves to 1; if `p` is itself the
  // last, the swap changes nothing.
  std::swap(colliders[slot], colliders.back());
  colliders[slot]->slot = slot;
  colliders.pop_back();
  // Last, so that whatever the exits do finds the world consistent.
  deliverExits(exits);
}

void PhysicsWorld::Impl::addBody(Rigidbody& rb) {
  if (rb.proxy()) return;
  auto b = std::make_unique<BodyProxy>(*this, rb);
  BodyProxy& bp = *b;
  bp.isStatic = false;
  bp.solid = false;
  bp.owner = &rb;
  bp.layer = rb.gameObject().layer();
  bp.depth = depthOf(rb.transform());
  bp.shape = std::make_unique<btEmptyShape>();
  btTransform pose = objectPose(rb.transform());
  bp.motion = std::make_unique<btDefaultMotionState>(pose);
  // The body starts with an empty shape; applyBodySettings() below replaces this mass and inertia
  // and adds it to the world. The real shape comes from rebuildBody() once parts have been placed.
  btRigidBody::btRigidBodyConstructionInfo info(1, bp.motion.get(), bp.shape.get(), btVector3(1, 1, 1));
  bp.body = std::make_unique<btRigidBody>(info);
  // Bullet keeps a void pointer, so the proxy is converted to the common base first. Bodies and
  // colliders can then both be read back as an ObjectTag.
  bp.body->setUserPointer(static_cast<ObjectTag*>(&bp));
  // applyBodySettings() gives each body its own gravity, zero for those that do not use it; the
  // flag stops Bullet from pushing the world's value onto them.
  bp.body->setFlags(bp.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  bp.body->setLinearVelocity(detail::toBt(rb.velocity()));
  bp.body->setAngularVelocity(detail::toBt(rb.angularVelocity()));
  bp.version = rb.transform().version();
  bp.slot = bodies.size();
  rb.setProxy(&bp);
  bodies.push_back(std::move(b));
  bodyOrderDirty = true;
  applyBodySettings(bp);
  // Colliders below now move with this body.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true))
    if (ColliderProxy* p = c->proxy(); p && p->placed) {
      // Only placed colliders need this; the others are already waiting in `pending`.
      unplace(*p);
      pending.push_back(p);
    }
}

void PhysicsWorld::Impl::removeBody(Rigidbody& rb) {
  BodyProxy* b = rb.proxy();
  if (!b) return;
  for (ColliderProxy* part : b->parts) part->body = nullptr;  // no compound to rebuild: it goes too
  b->parts.clear();
  // Covers triggers and mesh colliders too, which are not in `parts` but recorded this body as the
  // one they are attached to. The next sync works out afresh what each of them belongs to. With
  // `body` cleared above, unplace() does not rebuild the compound.
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true))
    if (ColliderProxy* p = c->proxy(); p && p->placed) {
      unplace(*p);
      pending.push_back(p);
    }
  if (b->inWorld) world.removeRigidBody(b->body.get());
  rb.setProxy(nullptr);
  size_t slot = b->slot;
  std::swap(bodies[slot], bodies.back());
  bodies[slot]->slot = slot;
  bodies.pop_back();
  bodyOrderDirty = true;
}

// ---- Impl: placement -------------------------------------------------------------------------

void PhysicsWorld::Impl::place(ColliderProxy& p) {
  Collider& c = *p.collider;
  // Set even if no shape comes out below. A collider with a bad mesh is therefore not retried at
  // each sync, only once one of the fields copied here, or what it is attached to, has changed.
  p.placed = true;
  p.version = c.transform().version();
  p.params = c.shapeParams();
  p.center = c.center;
  p.scale = c.shapeScale();
  p.isTrigger = c.isTrigger;
  p.mesh = p.meshCollider ? p.meshCollider->mesh.get() : nullptr;
  p.layer = c.gameObject().layer();
  p.queryLayers = Layers::bit(p.layer);
  p.trigger = c.isTrigger;

  Rigidbody* rb = p.controller ? nullptr : c.attachedRigidbody();
  p.attached = rb;
  // A mesh collider counts as static even below a rigidbody and does not join the compound. What
  // remains non-static is a controller or a collider with a rigidbody.
  p.isStatic = (!rb && !p.controller) || p.meshCollider;
  if (p.controller) p.owner = p.controller;
  else if (rb) p.owner = rb;
  else p.owner = controllerAbove(c);

  p.shape = buildShape(p);
  if (!p.shape) return;  // nothing to collide with (a bad mesh was reported)
  // The rigidbody may not be registered yet. Its collider then gets an object of its own, and
  // addBody() queues it to be placed again.
  BodyProxy* body = rb ? rb->proxy() : nullptr;
  if (body && !c.isTrigger && !p.meshCollider) {
    p.body = body;
    body->parts.push_back(&p);
    // Only marked here; syncBody() rebuilds later in the same sync, so three new parts on one body
    // cost one rebuild.
    body->partsDirty = true;
    bodiesDirty = true;
    return;
  }
  auto o = std::make_unique<btCollisionObject>();
  o->setCollisionShape(p.shape.get());
  o->setUserPointer(static_cast<ObjectTag*>(&p));
  o->setWorldTransform(colliderWorldPose(c));
  int flags = p.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (p.isStatic) {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    o->setActivationState(ISLAND_SLEEPING);
  } else {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Bullet skips pairs in which neither object is active, so these are kept awake to go on
    // meeting sleeping and static ones.
    o->setActivationState(DISABLE_DEACTIVATION);
  }
  o->setCollisionFlags(flags);
  // Each object gets the same group and mask, which therefore tell nothing apart; which pairs may
  // form is up to the filter callback.
  world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  p.object = std::move(o);
}

void PhysicsWorld::Impl::unplace(ColliderProxy& p) {
  if (!p.placed) return;
  p.placed = false;
  if (BodyProxy* b = p.body) {
    // The part leaves the list before the rebuild, which makes the new compound from it, and the
    // shape is released only after that. When the last part goes, the body is left with an empty
    // shape.
    p.body = nullptr;
    b->parts.erase(std::remove(b->parts.begin(), b->parts.end(), &p), b->parts.end());
    rebuildBody(*b);  // the compound must let go of this part's shape now
  }
  if (p.object) {
    // Must come before the removal, which takes away the broadphase handle the test needs. A body
    // asleep on this collider would otherwise stay hanging in the air.
    wakeBodiesNear(*p.object);
    world.removeCollisionObject(p.object.get());
    p.object.reset();
  }
  releaseShape(p);
  p.childIndex = -1;
}

void PhysicsWorld::Impl::placePending() {
  std::vector<ColliderProxy*> now;
  // The queue is emptied into a local list first, so anything queued during placement is kept for
  // the next round and does not disturb this loop.
  now.swap(pending);
  for (ColliderProxy* p : now)
    if (!p->placed) place(*p);
}

void PhysicsWorld::Impl::addToWorld(BodyProxy& b) {
  world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  b.inWorld = true;
}

void PhysicsWorld::Impl::removeFromWorld(BodyProxy& b) {
  if (!b.inWorld) return;
  world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsWorld::Impl::rebuildBody(BodyProxy& b) {
  // Taken out while the shape is swapped, because cached pairs hold contact data made for the old
  // one. applyBodySettings() below puts the body back.
  removeFromWorld(b);
  Transform& t = b.rb->transform();
  btTransform pose = objectPose(t);
  std::unique_ptr<btCollisionShape> shape;
  btVector3 com(0, 0, 0);
  b.queryLayers = 0;
  if (b.parts.empty()) {
    shape = std::make_unique<btEmptyShape>();
  } else {
    // The centre of mass is the volume-weighted middle of the parts.
    btScalar total = 0;
    btTransform inv = pose.inverse();
    for (ColliderProxy* part : b.parts) {
      // Measured from the object's origin, not from the centre of mass, so that syncCollider() can
      // compare it with the transforms directly.
      part->localToBody = inv * colliderWorldPose(*part->collider);
      btScalar v = shapeVolume(*part->shape);
      com += part->localToBody.getOrigin() * v;
      total += v;
      b.queryLayers |= part->queryLayers;
    }
    // Volumes 1 and 3 at x = 0 and x = 4 give a centre at x = 3; the children then sit at -3 and 1
    // in the compound.
    com /= total;
    auto compound = std::make_unique<btCompoundShape>(true, int(b.parts.size()));
    for (size_t i = 0; i < b.parts.size(); ++i) {
      ColliderProxy* part = b.parts[i];
      btTransform child = part->localToBody;
      child.setOrigin(child.getOrigin() - com);
      compound->addChildShape(child, part->shape.get());
      part->childIndex = int(i);
    }
    shape = std::move(compound);
  }
  b.solid = !b.parts.empty();
  b.centerOfMass = com;
  // The body must point at the new shape before the assignment below destroys the old one.
  b.body->setCollisionShape(shape.get());
  b.shape = std::move(shape);
  // Bullet puts a body's origin at its centre of mass, so the object's pose is shifted by `com` in
  // its own frame. writeBack() undoes this shift.
  btTransform bodyPose = pose * btTransform(btQuaternion::getIdentity(), com);
  b.body->setWorldTransform(bodyPose);
  // Kept equal to the new pose, so a shift of the centre is not taken for movement.
  b.body->setInterpolationWorldTransform(bodyPose);
  b.motion->setWorldTransform(bodyPose);
  b.version = t.version();
  b.partsDirty = false;
  b.mass = -1.0f;  // inertia depends on the new shape
  applyBodySettings(b);
  if (b.solid) {
    // Small fast bodies (bullets, casings) would pass through thin walls between steps.
    btVector3 lo, hi;
    b.shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e = (hi - lo) * 0.5f;
    // The smallest half extent. For half extents 0.1, 0.2 and 0.5, a body that travels more than
    // 0.1 in a step is swept with a sphere of radius 0.08, which fits inside it.
    btScalar smallest = std::min({e.x(), e.y(), e.z()});
    b.body->setCcdMotionThreshold(smallest);
    b.body->setCcdSweptSphereRadius(smallest * 0.8f);
  }
  b.body->activate(true);
}

void PhysicsWorld::Impl::applyBodySettings(BodyProxy& b) {
  Rigidbody& rb = *b.rb;
  float mass = detail::simulatedMass(rb);
  bool massChanged = mass != b.mass || rb.isKinematic != b.kinematic;
  // Bullet decides how to treat a body when it is added, so a change of mass or kinematic state
  // takes it out and back in. A body outside the world comes this way too, which is how new and
  // rebuilt ones enter it.
  if (massChanged || !b.inWorld) {
    bool wasIn = b.inWorld;
    removeFromWorld(b);
    btRigidBody& body = *b.body;
    btVector3 inertia(0, 0, 0);
    if (rb.isKinematic) {
      body.setMassProps(0, inertia);
      body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      body.setActivationState(DISABLE_DEACTIVATION);
    } else {
      // An empty shape has no inertia to offer, so a body without parts turns like a solid sphere
      // of radius 1: 0.4 * mass about each axis, or 4 for a mass of 10.
      if (b.solid) b.shape->calculateLocalInertia(mass, inertia);
      else inertia = btVector3(1, 1, 1) * (0.4f * mass);
      body.setMassProps(mass, inertia);
      body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      // Plain setActivationState() refuses to leave DISABLE_DEACTIVATION, so a body that was
      // kinematic would never sleep again without the forced call.
      if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    b.mass = mass;
    b.kinematic = rb.isKinematic;
    if (wasIn || !b.inWorld) addToWorld(b);
  }
  b.drag = rb.drag;
  b.angularDrag = rb.angularDrag;
  b.body->setDamping(dampingFor(rb.drag, stepDt), dampingFor(rb.angularDrag, stepDt));
  b.useGravity = rb.useGravity;
  // Done on every call, not just when the mass changes, because setGravity() relies on it to pass
  // a new value on.
  b.body->setGravity(rb.useGravity && !rb.isKinematic ? detail::toBt(gravity) : btVector3(0, 0, 0));
}

// ---- Impl: keeping Bullet up to date ---------------------------------------------------------

void PhysicsWorld::Impl::syncIfNeeded() {
  // Decides from counters and flags, without visiting each proxy. An edit to a plain field such as
  // drag moves none of them and waits for the full sync of the next fixed step.
  if (!pending.empty() || bodiesDirty || GameObject::layerChangeCount() != syncedLayers) sync();
  else if (Transform::changeCount() != syncedEpoch) syncMoves();
}

void PhysicsWorld::Impl::syncMoves() {
  // Colliders go before bodies, here and in sync(), because a part that moved within its body
  // marks that body for the rebuild that syncBody() then does.
  for (auto& p : colliders)
    if (p->placed && p->collider->transform().version() != p->version) syncCollider(*p);
  for (auto& b : bodies)
    if (b->partsDirty || b->rb->transform().version() != b->version) syncBody(*b);
  bodiesDirty = false;
  syncedEpoch = Transform::changeCount();
}

void PhysicsWorld::Impl::sync() {
  placePending();
  for (size_t i = 0; i < colliders.size(); ++i)
    if (colliders[i]->placed) syncCollider(*colliders[i]);
  // Visits each body, since its mass, drag and gravity settings are compared field by field.
  for (auto& b : bodies) syncBody(*b);
  bodiesDirty = false;
  syncedEpoch = Transform::changeCount();
  syncedLayers = GameObject::layerChangeCount();
}

// The caller passes the scale in, so that it is worked out anew only when the transform has
// changed.
bool PhysicsWorld::Impl::fieldsChanged(const ColliderProxy& p, const Vec3& scale) const {
  const Collider& c = *p.collider;
  return c.isTrigger != p.isTrigger || c.gameObject().layer() != p.layer || c.shapeParams() != p.params ||
         c.center != p.center || scale != p.scale ||
         (p.meshCollider && p.meshCollider->mesh.get() != p.mesh);
}

void PhysicsWorld::Impl::syncCollider(ColliderProxy& p) {
  Collider& c = *p.collider;
  uint64_t v = c.transform().version();
  bool moved = v != p.version;
  if (p.controller) {
    // A controller takes shape changes in place and is not unplaced here; the rest of the method
    // only moves its object.
    applyControllerShape(p);
    if (!moved || !p.object) return;
  } else if (fieldsChanged(p, moved ? c.shapeScale() : p.scale) || (moved && attachmentChanged(p))) {
    unplace(p);
    place(p);
    return;
  }
  if (!moved) return;
  p.version = v;
  if (BodyProxy* b = p.body) {
    if (&c.gameObject() == &b->rb->gameObject()) return;  // fixed to the body
    // Moving the body gives its parts new versions as well, but their pose relative to it stays
    // the same. Only a part that shifted within the body calls for a rebuild.
    btTransform rel = objectPose(b->rb->transform()).inverse() * colliderWorldPose(c);
    if (!samePose(rel, p.localToBody)) {
      b->partsDirty = true;
      bodiesDirty = true;
    }
    return;
  }
  if (!p.object) return;
  btTransform pose = colliderWorldPose(c);
  p.object->setWorldTransform(pose);
  p.object->setInterpolationWorldTransform(pose);
  // Static objects sleep and Bullet does not refresh their bounds by itself, so without this the
  // broadphase would still find the collider at its old place.
  world.updateSingleAabb(p.object.get());
  // Tests the bounds just refreshed, so it wakes the bodies the collider has moved into.
  if (p.isStatic) wakeBodiesNear(*p.object);
}

void PhysicsWorld::Impl::syncBody(BodyProxy& b) {
  Rigidbody& rb = *b.rb;
  // A rebuild also takes over the object's current pose and version, so the move below is then
  // skipped.
  if (b.partsDirty) rebuildBody(b);
  if (detail::simulatedMass(rb) != b.mass || rb.isKinematic != b.kinematic || rb.drag != b.drag ||
      rb.angularDrag != b.angularDrag || rb.useGravity != b.useGravity)
    applyBodySettings(b);
  if (int layer = rb.gameObject().layer(); layer != b.layer) {
    b.layer = layer;
    if (b.inWorld) refilter(*b.body);
  }
  uint64_t v = rb.transform().version();
  if (v == b.version) return;
  // Game code moved the object: the body jumps there (kinematic ones follow this way every step).
  b.version = v;
  if (int depth = depthOf(rb.transform()); depth != b.depth) {
    b.depth = depth;  // re-parented: the write-back order must follow
    bodyOrderDirty = true;
  }
  btTransform pose = objectPose(rb.transform()) * btTransform(btQuaternion::getIdentity(), b.centerOfMass);
  b.body->setWorldTransform(pose);
  // Bullet reads a kinematic body's pose from its motion state at each step, so setting the world
  // transform alone would not last.
  b.motion->setWorldTransform(pose);
  // A kinematic body's interpolation pose stays at the old place: Bullet derives its velocity from
  // the difference, and that velocity is what carries or pushes other bodies. For a dynamic body
  // the move is a jump, with no such difference left.
  if (!b.kinematic) {
    b.body->setInterpolationWorldTransform(pose);
    b.body->activate(true);
  }
  if (b.inWorld) world.updateSingleAabb(b.body.get());
}

void PhysicsWorld::Impl::writeBack() {
  // The list holds raw pointers. removeBody() sets the flag, so a list that still names a
  // destroyed body is remade before it is read.
  if (bodyOrderDirty) {
    bodyOrder.clear();
    for (auto& b : bodies) bodyOrder.push_back(b.get());
    // Parents first, so that a child body's pose is written last and kept.
    std::stable_sort(bodyOrder.begin(), bodyOrder.end(),
                     [](const BodyProxy* x, const BodyProxy* y) { return x->depth < y->depth; });
    bodyOrderDirty = false;
  }
  for (BodyProxy* b : bodyOrder) {
    // Kinematic bodies follow their transforms rather than lead them, and a sleeping body has no
    // new pose to report.
    if (b->kinematic || !b->inWorld || !b->body->isActive()) continue;
    // Steps back from the centre of mass to the object's origin: a body at x = 3 whose centre lies
    // 3 along x puts its object at 0.
    btTransform t = b->body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b->centerOfMass);
    Transform& tr = b->rb->transform();
    tr.setPositionAndRotation(detail::toGlm(t.getOrigin()), detail::toGlm(t.getRotation()));
    // Recorded so that the next sync does not mistake the simulation's own move for one by game
    // code, which would wake the body again after every step.
    b->version = tr.version();
  }
}

}  // namespace engine
