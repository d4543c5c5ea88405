/*
 * Passes velocity, force and sleep calls on to the Bullet body behind `proxy_`. While that pointer
 * is null, velocities live in the component's own fields and pushes are dropped. Each push first
 * goes through pushable, which applies changed settings and wakes the body; only then is the
 * proxy's mass used for scaling.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/physics/world_impl.h"

namespace engine {

namespace {

btRigidBody* bodyOf(detail::BodyProxy* p) { return p ? p->body.get() : nullptr; }

/// The body to push, or null when there is none or it is kinematic (forces do not move those).
btRigidBody* pushable(detail::BodyProxy* p, const Rigidbody& rb) {
  if (!p || rb.isKinematic) return nullptr;
  // `isKinematic` is false by now, so the second test catches a body just switched to dynamic. The
  // callers scale by `p->mass` right after this, so a changed mass has to be applied first.
  if (detail::simulatedMass(rb) != p->mass || rb.isKinematic != p->kinematic) p->world->applyBodySettings(*p);
  p->body->activate(true);
  return p->body.get();
}

bool isImpulse(ForceMode m) { return m == ForceMode::Impulse || m == ForceMode::VelocityChange; }
bool ignoresMass(ForceMode m) { return m == ForceMode::Acceleration || m == ForceMode::VelocityChange; }

/// Turns a torque given as angular acceleration (or velocity change) into one for Bullet.
btVector3 scaledTorque(const btRigidBody& b, const btVector3& t, ForceMode mode) {
  // Bullet multiplies a torque by the inverse inertia, so an acceleration is multiplied by the
  // inertia first: with an inverse of 0.5 about an axis, 4 becomes a torque of 8. A singular
  // inverse gives zero torque.
  if (!ignoresMass(mode)) return t;
  btMatrix3x3 inv = b.getInvInertiaTensorWorld();
  if (btFabs(inv.determinant()) < 1e-12f) return btVector3(0, 0, 0);
  return inv.inverse() * t;
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (proxy_) proxy_->world->removeBody(*this);
}

void Rigidbody::onEnable() {
  if (auto* w = PhysicsWorld::of(*this)) w->addBody(*this);
}

void Rigidbody::onDisable() {
  if (!proxy_) return;
  // Both velocities are read while `proxy_` still leads to the Bullet body; after removeBody the
  // simulated values would be lost.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  proxy_->world->removeBody(*this);
}

Vec3 Rigidbody::velocity() const {
  btRigidBody* b = bodyOf(proxy_);
  return b ? detail::toGlm(b->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
  velocity_ = v;
  if (btRigidBody* b = bodyOf(proxy_)) {
    b->setLinearVelocity(detail::toBt(v));
    b->activate(true);
  }
}

Vec3 Rigidbody::angularVelocity() const {
  btRigidBody* b = bodyOf(proxy_);
  return b ? detail::toGlm(b->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  angularVelocity_ = w;
  if (btRigidBody* b = bodyOf(proxy_)) {
    b->setAngularVelocity(detail::toBt(w));
    b->activate(true);
  }
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  btRigidBody* b = pushable(proxy_, *this);
  if (!b) return;
  // Bullet divides by mass, so the modes that ignore it multiply by it first: an acceleration of 3
  // on mass 2 is applied as a force of 6.
  btVector3 f = detail::toBt(force) * (ignoresMass(mode) ? proxy_->mass : 1.0f);
  if (isImpulse(mode)) b->applyCentralImpulse(f);
  else b->applyCentralForce(f);
}

void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode) {
  addForce(transform().rotation() * force, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  btRigidBody* b = pushable(proxy_, *this);
  if (!b) return;
  btVector3 f = detail::toBt(force) * (ignoresMass(mode) ? proxy_->mass : 1.0f);
  btVector3 arm = detail::toBt(position) - b->getCenterOfMassPosition();
  if (isImpulse(mode)) b->applyImpulse(f, arm);
  else b->applyForce(f, arm);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  btRigidBody* b = pushable(proxy_, *this);
  if (!b) return;
  btVector3 t = scaledTorque(*b, detail::toBt(torque), mode);
  if (isImpulse(mode)) b->applyTorqueImpulse(t);
  else b->applyTorque(t);
}

void Rigidbody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
  addTorque(transform().rotation() * torque, mode);
}

void Rigidbody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!pushable(proxy_, *this)) return;
  Vec3 com = worldCenterOfMass();
  Bounds reach{com, Vec3(0.0f)};
  for (size_t i = 0; i < proxy_->parts.size(); ++i) {
    Bounds b = proxy_->parts[i]->collider->worldBounds();
    // The first part replaces the centre-of-mass point, which serves only for a body without
    // parts.
    if (i == 0) reach = b;
    else reach.encapsulate(b);
  }
  float distance = glm::length(reach.closestPoint(position) - position);
  if (radius > 0.0f && distance > radius) return;
  // At distance 4 of radius 10 the body gets 0.6 of the force. A radius of 0 skips both the cutoff
  // and the division.
  float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  Vec3 dir = com - (position - Vec3(0.0f, upwardsModifier, 0.0f));
  float len = glm::length(dir);
  // When the lowered centre coincides with the centre of mass there is no direction to normalize,
  // so the push goes up.
  dir = len > 1e-6f ? dir / len : kUp;
  addForce(dir * (force * falloff), mode);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  btRigidBody* b = bodyOf(proxy_);
  return b ? detail::toGlm(b->getCenterOfMassPosition()) : transform().position();
}

bool Rigidbody::isSleeping() const {
  btRigidBody* b = bodyOf(proxy_);
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
  if (btRigidBody* b = bodyOf(proxy_)) b->activate(true);
}

void Rigidbody::sleep() {
  btRigidBody* b = bodyOf(proxy_);
  if (!b || isKinematic) return;
  // Cleared so that the body does not resume its old motion when woken.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

}  // namespace engine
