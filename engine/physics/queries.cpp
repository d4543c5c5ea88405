// Ray casts and sphere overlaps. Filtering by layer and trigger happens per collider, so the parts
// of one body's compound answer on their own layers; a lone collider around a ray's origin is
// dropped at the broadphase, and lone boxes, spheres and capsules are intersected in closed form
// (exact_casts.h). Depends on Bullet and world_impl.h.
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/physics/exact_casts.h"
#include "engine/physics/world_impl.h"

namespace engine {

using detail::ColliderProxy;
using detail::ObjectTag;

namespace {

// Triangle meshes are one-sided for rays, like the outward winding colliders promise: a ray from
// behind a wall mesh passes through it.
constexpr unsigned kRayFlags = btTriangleRaycastCallback::kF_FilterBackfaces;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool aabbContains(const btBroadphaseProxy& proxy, const btVector3& point) {
  const btVector3 &lo = proxy.m_aabbMin, &hi = proxy.m_aabbMax;
  return lo.x() <= point.x() && point.x() <= hi.x() && lo.y() <= point.y() && point.y() <= hi.y() &&
         lo.z() <= point.z() && point.z() <= hi.z();
}

/// Whether a lone collider (not part of a body's compound) contains the ray's origin: such a hit
/// would be thrown away anyway, so the object is dropped before Bullet intersects it. This is the
/// common case of a character casting from inside its own capsule.
bool loneColliderContains(const btBroadphaseProxy& proxy, const btVector3& origin) {
  if (!aabbContains(proxy, origin)) return false;
  const auto* o = static_cast<const btCollisionObject*>(proxy.m_clientObject);
  const ObjectTag* t = detail::tagOf(o);
  if (!t || t->kind != ObjectTag::Kind::Collider) return false;
  const auto& part = static_cast<const ColliderProxy&>(*t);
  return part.shape && shapeContains(*part.shape, o->getWorldTransform(), origin);
}

struct QueryFilter {
  LayerMask mask;
  bool triggers;

  bool objectPasses(const btBroadphaseProxy* proxy) const {
    const ObjectTag* t = detail::tagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return t && (t->queryLayers & mask) && (triggers || !t->trigger);
  }
  bool rayObjectPasses(const btBroadphaseProxy* proxy, const btVector3& origin) const {
    return objectPasses(proxy) && !loneColliderContains(*proxy, origin);
  }
  bool partPasses(const ColliderProxy& p) const { return (Layers::bit(p.layer) & mask) && (triggers || !p.trigger); }
};

/// Where a part of a collision object sits in the world.
btTransform partPose(const btCollisionObject& o, const ColliderProxy& part) {
  if (!part.body || part.childIndex < 0) return o.getWorldTransform();
  auto& compound = static_cast<const btCompoundShape&>(*o.getCollisionShape());
  return o.getWorldTransform() * compound.getChildTransform(part.childIndex);
}

ColliderProxy* rayPart(const btCollisionWorld::LocalRayResult& r) {
  return detail::partOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
}

/// The nearest accepted hit; hits on colliders that contain the ray's origin are skipped.
struct NearestRay : btCollisionWorld::ClosestRayResultCallback {
  NearestRay(const btVector3& from, const btVector3& to, QueryFilter f)
      : ClosestRayResultCallback(from, to), filter(f) {
    m_flags = kRayFlags;
  }
  QueryFilter filter;
  ColliderProxy* part = nullptr;

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.rayObjectPasses(proxy, m_rayFromWorld);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderProxy* p = rayPart(r);
    if (!p || !filter.partPasses(*p) || shapeContains(*p->shape, partPose(*r.m_collisionObject, *p), m_rayFromWorld))
      return m_closestHitFraction;
    part = p;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

/// Every accepted collider along the ray, at its nearest hit.
struct AllRays : btCollisionWorld::RayResultCallback {
  AllRays(const btVector3& from, QueryFilter f) : origin(from), filter(f) { m_flags = kRayFlags; }
  struct Hit {
    ColliderProxy* part;
    btScalar fraction;
    btVector3 normal;
  };
  btVector3 origin;
  QueryFilter filter;
  std::vector<Hit> hits;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.rayObjectPasses(proxy, origin); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderProxy* p = rayPart(r);
    if (!p || !filter.partPasses(*p) || shapeContains(*p->shape, partPose(*r.m_collisionObject, *p), origin))
      return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.part == p; });
    if (it == hits.end()) hits.push_back({p, r.m_hitFraction, n});
    else if (r.m_hitFraction < it->fraction) *it = {p, r.m_hitFraction, n};
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep looking past this hit
  }
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
  SphereOverlap(const btCollisionObject& probe, QueryFilter f) : probe(&probe), filter(f) {}
  const btCollisionObject* probe;
  QueryFilter filter;
  std::vector<Collider*> found;
  std::unordered_set<const ColliderProxy*> seen;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.objectPasses(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderProxy* p = detail::partOf(other, probeFirst ? index1 : index0);
    if (p && filter.partPasses(*p) && seen.insert(p).second) found.push_back(p->collider);
    return 0;
  }
};

/// Walks the broadphase along a ray and hands each object it passes to the result callback:
/// boxes, spheres and capsules standing alone are intersected exactly here, compounds and meshes
/// by Bullet. A collider the ray starts inside is never reported (the callbacks drop those).
struct RayWalk : btBroadphaseRayCallback {
  RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb)
      : from(from), to(to), fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to),
        result(cb) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (result.m_closestHitFraction == 0) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!result.needsCollision(o->getBroadphaseHandle())) return true;
    detail::CastHit exact;
    switch (detail::rayCast(*o->getCollisionShape(), o->getWorldTransform(), from, to, exact)) {
      case detail::CastOutcome::Hit:
        if (exact.fraction <= result.m_closestHitFraction) {
          btCollisionWorld::LocalRayResult hit(o, nullptr, exact.normal, exact.fraction);
          result.addSingleResult(hit, true);
        }
        break;
      case detail::CastOutcome::Unsupported:
        btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(), o->getWorldTransform(), result);
        break;
      default:
        break;
    }
    return true;
  }

  btVector3 from, to;
  btTransform fromPose, toPose;
  btCollisionWorld::RayResultCallback& result;
};

void castRay(PhysicsWorld::Impl& w, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& cb) {
  RayWalk walk(from, to, cb);
  w.broadphase.rayTest(from, to, walk);
}

RaycastHit makeHit(const ColliderProxy& p, const Vec3& origin, const Vec3& dir, float distance, const btVector3& n) {
  RaycastHit hit;
  hit.collider = Ref<Collider>(p.collider);
  hit.rigidbody = Ref<Rigidbody>(p.attached);
  hit.distance = distance;
  hit.point = origin + dir * distance;
  hit.normal = glm::normalize(detail::toGlm(n));
  return hit;
}

/// Checks a ray and returns its unit direction and usable length; false when it can hit nothing.
bool prepareRay(const btBroadphaseInterface& broadphase, const Vec3& origin, const Vec3& direction,
                       float maxDistance, Vec3& dir, float& length) {
  float len = glm::length(direction);
  if (!finite(origin) || !finite(direction) || len < 1e-12f || !(maxDistance > 0.0f)) return false;
  dir = direction / len;
  length = maxDistance;
  // An endless ray ends where the world does: floats along a huge ray would lose the hit point.
  if (length > 1000.0f) {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    Vec3 far = glm::max(glm::abs(detail::toGlm(lo) - origin), glm::abs(detail::toGlm(hi) - origin));
    length = std::min(length, glm::length(far) + 1.0f);
  }
  return true;
}

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit,
                           LayerMask mask, QueryTriggers triggers) {
  Impl& w = *impl_;
  w.syncIfNeeded();
  Vec3 dir;
  float length;
  if (!prepareRay(w.broadphase, origin, direction, maxDistance, dir, length)) return false;
  btVector3 from = detail::toBt(origin), to = detail::toBt(origin + dir * length);
  NearestRay cb(from, to, {mask, triggers == QueryTriggers::Collide});
  castRay(w, from, to, cb);
  if (!cb.hasHit() || !cb.part) return false;
  if (hit) *hit = makeHit(*cb.part, origin, dir, cb.m_closestHitFraction * length, cb.m_hitNormalWorld);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 LayerMask mask, QueryTriggers triggers) {
  Impl& w = *impl_;
  w.syncIfNeeded();
  std::vector<RaycastHit> out;
  Vec3 dir;
  float length;
  if (!prepareRay(w.broadphase, origin, direction, maxDistance, dir, length)) return out;
  btVector3 from = detail::toBt(origin), to = detail::toBt(origin + dir * length);
  AllRays cb(from, {mask, triggers == QueryTriggers::Collide});
  castRay(w, from, to, cb);
  std::sort(cb.hits.begin(), cb.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& h : cb.hits) out.push_back(makeHit(*h.part, origin, dir, h.fraction * length, h.normal));
  return out;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) {
  Impl& w = *impl_;
  w.syncIfNeeded();
  if (!finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return {};
  btSphereShape sphere(std::max(radius, 1e-4f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::toBt(center)));
  SphereOverlap cb(probe, {mask, triggers == QueryTriggers::Collide});
  w.world.contactTest(&probe, cb);
  return cb.found;
}

}  // namespace engine
