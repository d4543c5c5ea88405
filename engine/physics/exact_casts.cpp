// Closed-form casts. A swept upright capsule against a shape is a ray from its centre against the
// shape grown by the capsule (their Minkowski sum): a sphere or upright capsule grows into a taller,
// wider upright capsule, a box into a taller box with rounded edges. Depends on Bullet's shapes.
#include "engine/physics/exact_casts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

constexpr btScalar kParallel = 1e-12f;     // a direction component this small never crosses a slab
constexpr btScalar kUprightCos = 1 - 1e-5f;  // an axis this close to vertical counts as vertical
const btVector3 kUpAxis(0, 1, 0);

/// A ray o + t d, t in [0, 1], in whatever frame the test works in.
struct Ray {
  btVector3 o, d;
};

/// What a primitive test found: a first entry at `t`, or the start already inside.
struct Entry {
  CastOutcome outcome = CastOutcome::Miss;
  btScalar t = 1;
  btVector3 normal{0, 0, 0};
};

Entry hitAt(btScalar t, const btVector3& normal) { return {CastOutcome::Hit, t, normal}; }

/// The first of two entries (a miss loses to any hit).
Entry firstOf(const Entry& a, const Entry& b) {
  if (b.outcome != CastOutcome::Hit) return a;
  if (a.outcome != CastOutcome::Hit || b.t < a.t) return b;
  return a;
}

/// Entry into a sphere, for a ray that starts outside it.
Entry raySphere(const Ray& ray, const btVector3& center, btScalar r) {
  btVector3 m = ray.o - center;
  btScalar a = ray.d.length2(), b = m.dot(ray.d), c = m.length2() - r * r;
  if (c <= 0) return {CastOutcome::StartInside, 0, m.length2() > 0 ? m.normalized() : kUpAxis};
  if (b >= 0 || a <= 0) return {};
  btScalar disc = b * b - a * c;
  if (disc < 0) return {};
  btScalar t = (-b - std::sqrt(disc)) / a;
  if (t > 1) return {};
  return hitAt(std::max<btScalar>(t, 0), (m + ray.d * t) / r);
}

/// Entry into a capsule: the points within `r` of the segment centre +- half * axis (axis unit).
Entry rayCapsule(const Ray& ray, const btVector3& center, const btVector3& axis, btScalar half, btScalar r) {
  btVector3 m = ray.o - center;
  btScalar along = m.dot(axis);
  btVector3 off = m - axis * std::clamp(along, -half, half);
  if (off.length2() < r * r) {
    btVector3 side = m - axis * along;
    btVector3 out = off.length2() > kParallel ? off : (side.length2() > kParallel ? side : axis.cross(btVector3(1, 0, 0)));
    if (out.length2() <= kParallel) out = axis.cross(btVector3(0, 0, 1));
    return {CastOutcome::StartInside, 0, out.normalized()};
  }
  Entry best = firstOf(raySphere(ray, center + axis * half, r), raySphere(ray, center - axis * half, r));
  // The round side: the infinite cylinder, kept where its entry lies between the two end centres.
  btVector3 md = m - axis * along, dd = ray.d - axis * ray.d.dot(axis);
  btScalar a = dd.length2(), b = md.dot(dd), c = md.length2() - r * r;
  if (a > kParallel && b < 0) {
    btScalar disc = b * b - a * c;
    if (disc >= 0) {
      btScalar t = (-b - std::sqrt(disc)) / a;
      btScalar at = along + t * ray.d.dot(axis);
      if (t >= 0 && t <= 1 && std::abs(at) <= half) best = firstOf(best, hitAt(t, (md + dd * t) / r));
    }
  }
  return best;
}

/// Entry into the box |x| <= half (per axis), through the slab of the last plane crossed.
Entry rayBox(const Ray& ray, const btVector3& half) {
  btScalar enter = -std::numeric_limits<btScalar>::infinity(), leave = std::numeric_limits<btScalar>::infinity();
  int axis = 0;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(ray.d[i]) < kParallel) {
      if (std::abs(ray.o[i]) > half[i]) return {};
      continue;
    }
    btScalar t1 = (-half[i] - ray.o[i]) / ray.d[i], t2 = (half[i] - ray.o[i]) / ray.d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      axis = i;
      side = ray.d[i] > 0 ? -1 : 1;
    }
    leave = std::min(leave, t2);
  }
  if (leave < std::max<btScalar>(enter, 0) || enter > 1) return {};
  btVector3 n(0, 0, 0);
  if (enter < 0) {
    // Inside: the way out is through the nearest face.
    btScalar nearest = std::numeric_limits<btScalar>::infinity();
    for (int i = 0; i < 3; ++i)
      if (btScalar gap = half[i] - std::abs(ray.o[i]); gap < nearest) {
        nearest = gap;
        axis = i;
      }
    n[axis] = ray.o[axis] < 0 ? -1 : 1;
    return {CastOutcome::StartInside, 0, n};
  }
  n[axis] = side;
  return hitAt(enter, n);
}

/// Entry into a box with edges rounded by `r`: the box grown by r across each face, and a capsule
/// of radius r along each of its twelve edges.
Entry rayRoundedBox(const Ray& ray, const btVector3& half, btScalar r) {
  btVector3 grown = half + btVector3(r, r, r);
  Entry outer = rayBox(ray, grown);
  if (outer.outcome == CastOutcome::Miss || r <= 0) return outer;
  btVector3 closest = ray.o;
  closest.setMax(-half);
  closest.setMin(half);
  btVector3 out = ray.o - closest;
  if (outer.outcome == CastOutcome::StartInside) {
    if (out.length2() < r * r)
      return {CastOutcome::StartInside, 0, out.length2() > kParallel ? out.normalized() : rayBox(ray, half).normal};
    // Otherwise it starts in a gap the rounding leaves at an edge or corner of the grown box.
  } else {
    // Entering a face of the grown box within the face's flat part is entering the rounded box.
    btVector3 p = ray.o + ray.d * outer.t;
    int flat = 0;
    for (int i = 0; i < 3; ++i) flat += std::abs(p[i]) <= half[i] ? 1 : 0;
    if (flat >= 2) return outer;
  }
  Entry best;
  for (int i = 0; i < 3; ++i) {
    btVector3 slab = half;
    slab[i] += r;
    best = firstOf(best, rayBox(ray, slab));
    int j = (i + 1) % 3, k = (i + 2) % 3;
    btVector3 axis(0, 0, 0);
    axis[i] = 1;
    for (int sj = -1; sj <= 1; sj += 2)
      for (int sk = -1; sk <= 1; sk += 2) {
        btVector3 edge(0, 0, 0);
        edge[j] = sj * half[j];
        edge[k] = sk * half[k];
        best = firstOf(best, rayCapsule(ray, edge, axis, half[i], r));
      }
  }
  return best;
}

/// A ray in the shape's own frame, and the entry it finds turned back to world space.
Ray toLocal(const btTransform& pose, const btVector3& from, const btVector3& to) {
  return {pose.invXform(from), pose.getBasis().transpose() * (to - from)};
}

CastOutcome report(const Entry& e, const btMatrix3x3& toWorld, CastHit& hit) {
  if (e.outcome == CastOutcome::Hit || e.outcome == CastOutcome::StartInside) {
    hit.fraction = e.t;
    hit.normal = (toWorld * e.normal).normalized();
  }
  return e.outcome;
}

btVector3 capsuleAxis(const btCapsuleShape& c, const btTransform& pose) {
  btVector3 local(0, 0, 0);
  local[c.getUpAxis()] = 1;
  return pose.getBasis() * local;
}

bool upright(const btVector3& axis) { return std::abs(axis.y()) >= kUprightCos; }

}  // namespace

CastOutcome rayCast(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                    const btVector3& to, CastHit& hit) {
  const Ray world{from, to - from};
  const btMatrix3x3 identity = btMatrix3x3::getIdentity();
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      return report(rayBox(toLocal(pose, from, to), box.getHalfExtentsWithMargin()), pose.getBasis(), hit);
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return report(raySphere(world, pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius()),
                    identity, hit);
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      return report(rayCapsule(world, pose.getOrigin(), capsuleAxis(cap, pose), cap.getHalfHeight(), cap.getRadius()),
                    identity, hit);
    }
    default:
      return CastOutcome::Unsupported;
  }
}

CastOutcome uprightCapsuleSweep(const btCapsuleShape& mover, const btVector3& from, const btVector3& to,
                                const btCollisionShape& shape, const btTransform& pose, CastHit& hit) {
  if (mover.getUpAxis() != 1) return CastOutcome::Unsupported;
  const btScalar half = mover.getHalfHeight(), r = mover.getRadius();
  const Ray world{from, to - from};
  const btMatrix3x3 identity = btMatrix3x3::getIdentity();
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
      btScalar grown = r + static_cast<const btSphereShape&>(shape).getRadius();
      return report(rayCapsule(world, pose.getOrigin(), kUpAxis, half, grown), identity, hit);
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      if (!upright(capsuleAxis(cap, pose))) return CastOutcome::Unsupported;
      return report(rayCapsule(world, pose.getOrigin(), kUpAxis, half + cap.getHalfHeight(), r + cap.getRadius()),
                    identity, hit);
    }
    case BOX_SHAPE_PROXYTYPE: {
      if (!upright(pose.getBasis().getColumn(1))) return CastOutcome::Unsupported;
      const auto& box = static_cast<const btBoxShape&>(shape);
      btScalar margin = box.getMargin();
      btVector3 core = box.getHalfExtentsWithMargin() - btVector3(margin, margin, margin);
      core.setY(core.y() + half);
      return report(rayRoundedBox(toLocal(pose, from, to), core, r + margin), pose.getBasis(), hit);
    }
    default:
      return CastOutcome::Unsupported;
  }
}

}  // namespace engine::detail
