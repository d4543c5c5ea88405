// The capsule controller's move: push out of anything it overlaps, then three swept passes in the
// usual order — up (the jump, or a lift of stepOffset so that steps can be walked onto), sideways
// with collide-and-slide, and down (undoing the lift, falling, finding the ground). The broadphase
// is asked once a move for what it may reach; each pass then tests only what lies within its own
// reach (the ground under a walking character is out of reach of all but the fall). Sweeps against
// boxes, spheres and upright capsules are solved in closed form (exact_casts.h), the rest by
// Bullet. Depends on Bullet and world_impl.h.
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/exact_casts.h"
#include "engine/physics/world_impl.h"

namespace engine {

using detail::ColliderProxy;
using detail::ObjectTag;

namespace {

constexpr int kSlideIterations = 4;
constexpr int kPushOutIterations = 4;
constexpr float kMinMove = 1e-6f;
constexpr float kSettled = 1e-5f;  // a resting move that moved less than this stayed put
constexpr float kCeilingNormalY = -0.5f;  // a hit facing further down than this is overhead
constexpr float kFitTolerance = 1e-3f;    // touching is fitting; deeper overlap is not
constexpr btScalar kNoPenetration = 0;    // sweeps stop at first touch
const Vec3 kDown{0.0f, -1.0f, 0.0f};

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// A box the probe or sweep stays inside; things wholly outside it cannot be touched.
struct Reach {
  btVector3 lo, hi;
};

/// The region a shape covers placed at `from`, at `to` and in between (upright, so AABBs join).
Reach reachOf(const btCollisionShape& shape, const btVector3& from, const btVector3& to) {
  Reach r;
  btVector3 lo, hi;
  shape.getAabb(btTransform(btQuaternion::getIdentity(), from), r.lo, r.hi);
  shape.getAabb(btTransform(btQuaternion::getIdentity(), to), lo, hi);
  r.lo.setMin(lo);
  r.hi.setMax(hi);
  return r;
}

/// Whether an object's own bounds (not the broadphase's, which carry a contact margin) lie apart
/// from the reach by more than the narrowphase's tolerance, so that Bullet need not be asked. It
/// spares the tests against the ground under a walking character, the most common of them.
bool outOfReach(const btCollisionObject& o, const Reach& r) {
  constexpr btScalar kGap = 1e-3f;
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  for (int i = 0; i < 3; ++i)
    if (hi[i] < r.lo[i] - kGap || lo[i] > r.hi[i] + kGap) return true;
  return false;
}

/// What the controller bumps into: solid colliders, not triggers, not its own, not on ignored
/// layers, and only within reach of the probe or sweep at hand.
struct Solids {
  const PhysicsWorld::Impl* world;
  const ColliderProxy* self;
  bool passes(const btCollisionObject* o) const {
    const ObjectTag* t = detail::tagOf(o);
    if (!t || !t->solid || t->trigger || t == self) return false;
    if (t->owner && t->owner == self->owner) return false;
    return !world->layersIgnored(self->layer, t->layer);
  }
  bool passes(const btBroadphaseProxy* p, const Reach& r) const {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    return passes(o) && !outOfReach(*o, r);
  }
};

struct SweepHit {
  bool hit = false;
  float fraction = 1.0f;
  Vec3 normal{0.0f};
  const btCollisionObject* object = nullptr;
};

/// The nearest hit of a sweep, fed one object at a time from those the move gathered.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to), dir(to - from) {}
  btVector3 dir;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir) >= 0) return m_closestHitFraction;  // a surface we are moving away from
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

/// The deepest overlap of a probe with solid things, and the way out of it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject& p, Solids s)
      : probe(&p), solids(s),
        reach(reachOf(*p.getCollisionShape(), p.getWorldTransform().getOrigin(), p.getWorldTransform().getOrigin())) {}
  const btCollisionObject* probe;
  Solids solids;
  Reach reach;
  btScalar deepest = 0;
  btVector3 out{0, 0, 0};
  bool needsCollision(btBroadphaseProxy* p) const override { return solids.passes(p, reach); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < deepest) {
      deepest = cp.getDistance();
      out = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
};

btScalar deepestOverlap(btCollisionWorld& world, const btCollisionShape& shape, const Vec3& at, Solids solids,
                        btVector3* out = nullptr) {
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), detail::toBt(at)));
  OverlapCallback cb(probe, solids);
  world.contactTest(&probe, cb);
  if (out) *out = cb.out;
  return cb.deepest;
}

float straightHalf(float r, float h) { return std::max(0.0f, std::max(h, 2.0f * r) * 0.5f - r); }

float distanceToSegment(const Vec3& q, const Vec3& mid, float half) {
  Vec3 d = q - mid;
  d.y -= std::clamp(d.y, -half, half);
  return glm::length(d);
}

/// Whether upright capsule B (centre, radius, height) lies inside capsule A.
bool capsuleInside(const Vec3& cb, float rb, float hb, const Vec3& ca, float ra, float ha) {
  constexpr float kEps = 1e-5f;
  if (rb > ra + kEps) return false;
  float halfA = straightHalf(ra, ha), halfB = straightHalf(rb, hb);
  Vec3 up{0.0f, halfB, 0.0f};
  return distanceToSegment(cb + up, ca, halfA) <= ra - rb + kEps &&
         distanceToSegment(cb - up, ca, halfA) <= ra - rb + kEps;
}

bool capsuleFits(PhysicsWorld::Impl& w, const ColliderProxy& self, const Vec3& at, float r, float h) {
  r = std::max(std::abs(r), 1e-4f);
  btCapsuleShape probe(r, 2.0f * straightHalf(r, std::abs(h)));
  return deepestOverlap(w.world, probe, at, {&w, &self}) > -kFitTolerance;
}

/// One try at a move from `start`; the state of a pass in progress.
struct Attempt {
  Vec3 pos;
  uint32_t flags = kCollisionNone;
  bool steepLanding = false;
  const btCollisionObject* ground = nullptr;  // what it ended standing on
};

class Mover {
 public:
  Mover(PhysicsWorld::Impl& w, const ColliderProxy& self, const CharacterController& cc)
      : world_(w), solids_{&w, &self}, shape_(*self.sweepShape), skin_(std::max(cc.skinWidth, 0.0f)),
        minGroundY_(std::cos(glm::radians(std::clamp(cc.slopeLimit, 0.0f, 90.0f)))),
        stepOffset_(std::clamp(cc.stepOffset, 0.0f, std::abs(cc.height))) {}

  Attempt run(Vec3 start, const Vec3& motion, bool wasGrounded) {
    start = pushedOut(start);
    Vec3 horizontal{motion.x, 0.0f, motion.z};
    float up = std::max(motion.y, 0.0f), down = std::max(-motion.y, 0.0f);
    bool walking = wasGrounded && up == 0.0f && glm::length(horizontal) > kMinMove;
    float lift = walking ? stepOffset_ : 0.0f;
    // Rising, sliding, falling and sliding down a slope together stay within this distance.
    gatherNearby(start, glm::length(horizontal) + 2.0f * (up + lift + down) + 4.0f * skin_);
    Attempt a = attempt(start, horizontal, up, down, lift);
    // A lift that ends on ground too steep to stand on climbed something it should not have.
    if (lift > 0.0f && a.steepLanding) a = attempt(start, horizontal, up, down, 0.0f);
    return a;
  }

  /// One sideways sweep, raised by the step height so that floor and steps are not in its way,
  /// then the rise or drop as given: for a walk planned on a navigation mesh.
  Attempt runOnMesh(const Vec3& start, const Vec3& motion) {
    Attempt a{start, kCollisionBelow};
    const Vec3 flat{motion.x, 0.0f, motion.z};
    if (float len = glm::length(flat); len > kMinMove) {
      const Vec3 raised = start + kUp * stepOffset_;
      gatherNearby(raised, len + 2.0f * skin_);
      SweepHit h = sweep(raised, raised + flat);
      a.pos += flat * (h.hit ? std::max(0.0f, h.fraction * len - skin_) / len : 1.0f);
      if (h.hit) a.flags |= kCollisionSides;
    }
    a.pos.y += motion.y;
    return a;
  }

 private:
  bool walkable(const Vec3& n) const { return n.y >= minGroundY_; }

  /// Looks up once what the whole move may touch, so that its sweeps need not ask the broadphase.
  void gatherNearby(const Vec3& start, float distance) {
    struct Collect : btBroadphaseAabbCallback {
      Collect(const Solids& s, std::vector<btCollisionObject*>& out) : solids(s), found(out) {}
      const Solids& solids;
      std::vector<btCollisionObject*>& found;
      bool process(const btBroadphaseProxy* p) override {
        auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
        if (solids.passes(o)) found.push_back(o);
        return true;
      }
    };
    Reach r = reachOf(shape_, detail::toBt(start), detail::toBt(start));
    btVector3 margin(distance, distance, distance);
    Collect collect(solids_, nearby_);
    world_.broadphase.aabbTest(r.lo - margin, r.hi + margin, collect);
  }

  SweepHit sweep(const Vec3& from, const Vec3& to) const {
    SweepHit h;
    if (glm::length(to - from) < kMinMove) return h;
    btVector3 a = detail::toBt(from), b = detail::toBt(to);
    btTransform poseFrom(btQuaternion::getIdentity(), a), poseTo(btQuaternion::getIdentity(), b);
    SweepCallback cb(a, b);
    Reach reach = reachOf(shape_, a, b);
    for (btCollisionObject* o : nearby_) {
      if (outOfReach(*o, reach)) continue;
      detail::CastHit exact;
      switch (detail::uprightCapsuleSweep(shape_, a, b, *o->getCollisionShape(), o->getWorldTransform(), exact)) {
        case detail::CastOutcome::Hit:
        case detail::CastOutcome::StartInside:
          if (exact.normal.dot(cb.dir) < 0 && exact.fraction < cb.m_closestHitFraction) {
            cb.m_closestHitFraction = exact.fraction;
            cb.m_hitNormalWorld = exact.normal;
            cb.m_hitCollisionObject = o;
          }
          break;
        case detail::CastOutcome::Miss:
          break;
        case detail::CastOutcome::Unsupported:
          btCollisionWorld::objectQuerySingle(&shape_, poseFrom, poseTo, o, o->getCollisionShape(),
                                              o->getWorldTransform(), cb, kNoPenetration);
      }
    }
    if (!cb.hasHit()) return h;
    h.hit = true;
    h.fraction = cb.m_closestHitFraction;
    h.normal = glm::normalize(detail::toGlm(cb.m_hitNormalWorld));
    h.object = cb.m_hitCollisionObject;
    return h;
  }

  Vec3 pushedOut(Vec3 pos) const {
    for (int i = 0; i < kPushOutIterations; ++i) {
      btVector3 out;
      btScalar depth = deepestOverlap(world_.world, shape_, pos, solids_, &out);
      if (depth > -kFitTolerance * 0.1f) break;
      pos += detail::toGlm(out) * (-depth + skin_ * 0.5f);
    }
    return pos;
  }

  Attempt attempt(const Vec3& start, const Vec3& horizontal, float up, float down, float lift) const {
    Attempt s{start};
    float lifted = 0.0f;
    if (float rise = up + lift; rise > kMinMove) {
      SweepHit h = sweep(s.pos, s.pos + kUp * rise);
      float travel = h.hit ? std::max(0.0f, h.fraction * rise - skin_) : rise;
      if (h.hit && up > 0.0f) s.flags |= kCollisionAbove;
      s.pos.y += travel;
      lifted = std::min(lift, travel);
    }
    slide(s, horizontal, true);
    fall(s, lifted + down);
    return s;
  }

  void fall(Attempt& s, float drop) const {
    float reach = drop + 2.0f * skin_;  // looks a little past the drop for ground to stand on
    SweepHit h = sweep(s.pos, s.pos + kDown * reach);
    if (!h.hit) {
      s.pos.y -= drop;
      return;
    }
    float travel = std::clamp(h.fraction * reach - skin_, 0.0f, drop);
    s.pos.y -= travel;
    if (walkable(h.normal)) {
      s.flags |= kCollisionBelow;
      s.ground = h.object;
      return;
    }
    s.flags |= kCollisionSides;
    s.steepLanding = true;
    Vec3 rest = kDown * (drop - travel);
    slide(s, rest - h.normal * glm::dot(rest, h.normal), false);
  }

  /// Moves along `motion`, sliding along what it hits. With `walls`, slopes too steep to walk
  /// act as vertical walls so that walking cannot climb them.
  void slide(Attempt& s, const Vec3& motion, bool walls) const {
    Vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
      float len = glm::length(remaining);
      if (len < kMinMove) break;
      Vec3 dir = remaining / len;
      SweepHit h = sweep(s.pos, s.pos + remaining);
      if (!h.hit) {
        s.pos += remaining;
        break;
      }
      float travel = std::max(0.0f, h.fraction * len - skin_);
      s.pos += dir * travel;
      Vec3 n = h.normal;
      if (n.y < kCeilingNormalY) {
        s.flags |= kCollisionAbove;
      } else if (!walkable(n)) {
        s.flags |= kCollisionSides;
        Vec3 flat{n.x, 0.0f, n.z};
        if (walls && glm::length(flat) > 1e-4f) n = glm::normalize(flat);
      }
      remaining -= dir * travel;
      remaining -= n * glm::dot(remaining, n);
      if (glm::dot(remaining, motion) <= 0.0f) break;  // turned back: stuck in a corner
    }
  }

  PhysicsWorld::Impl& world_;
  Solids solids_;
  std::vector<btCollisionObject*> nearby_;  // solid things the move may reach
  const btCapsuleShape& shape_;
  float skin_;
  float minGroundY_;
  float stepOffset_;
};

/// Whether a move only presses down on the spot, as gravity does on a character standing still.
bool pressesDown(const Vec3& displacement) {
  return displacement.y <= 0.0f && displacement.x * displacement.x + displacement.z * displacement.z < kMinMove * kMinMove;
}

/// The static collider a move ended on, if it ended on one.
Collider* staticGround(const btCollisionObject* o) {
  const ObjectTag* t = detail::tagOf(o);
  if (!t || !t->isStatic || t->kind != ObjectTag::Kind::Collider) return nullptr;
  return static_cast<const ColliderProxy*>(t)->collider;
}

/// The controller's world, brought up to date and with the capsule's new shape applied; null
/// when the controller cannot move (off, outside a world, nothing to collide with, a bad move).
PhysicsWorld::Impl* readyToMove(CharacterController& cc, const Vec3& displacement) {
  ColliderProxy* p = cc.proxy();
  if (!p || !cc.isActiveAndEnabled() || !finite(displacement)) return nullptr;
  PhysicsWorld::Impl& w = *p->world;
  w.syncIfNeeded();
  w.applyControllerShape(*p);
  return p->object && p->sweepShape ? &w : nullptr;
}

/// Puts the object and its colliders where the move ended. The world was in sync before the move
/// and only this subtree moved, so it stays in sync.
void placeAfterMove(CharacterController& cc, PhysicsWorld::Impl& w, const Vec3& capsuleCenter) {
  ColliderProxy& p = *cc.proxy();
  cc.transform().setPosition(capsuleCenter - cc.center);
  btTransform pose(btQuaternion::getIdentity(), detail::toBt(capsuleCenter));
  p.object->setWorldTransform(pose);
  p.object->setInterpolationWorldTransform(pose);
  w.world.updateSingleAabb(p.object.get());
  p.version = cc.transform().version();
  for (Collider* c : cc.gameObject().getComponentsInChildren<Collider>())
    if (c != &cc && c->proxy() && c->proxy()->placed) w.syncCollider(*c->proxy());
  w.syncedEpoch = Transform::changeCount();
}

}  // namespace

CharacterController::Rest CharacterController::Rest::on(Collider& ground, const CharacterController& cc) {
  Rest r;
  r.ground = Ref<Collider>(&ground);
  r.groundVersion = ground.transform().version();
  r.groundShape = ground.shapeParams();
  r.version = cc.transform().version();
  r.shape = cc.shapeParams();
  r.center = cc.center;
  return r;
}

const Collider* CharacterController::Rest::standingOn(const CharacterController& cc) const {
  const Collider* g = ground.get();
  if (!g || !g->isActiveAndEnabled() || !g->proxy() || !g->proxy()->placed || !g->proxy()->isStatic) return nullptr;
  bool unchanged = g->transform().version() == groundVersion && g->shapeParams() == groundShape &&
                   cc.transform().version() == version && cc.shapeParams() == shape && cc.center == center;
  return unchanged ? g : nullptr;
}

uint32_t CharacterController::move(const Vec3& displacement) {
  PhysicsWorld::Impl* w = readyToMove(*this, displacement);
  if (!w) return kCollisionNone;
  if (const Collider* ground = pressesDown(displacement) ? rest_.standingOn(*this) : nullptr;
      ground && !w->layersIgnored(proxy()->layer, ground->proxy()->layer)) {
    velocity_ = Vec3(0.0f);
    return flags_;  // neither it nor its ground has changed: the move would end where it starts
  }
  const Vec3 start = transform().position() + center;
  const Attempt a = Mover(*w, *proxy(), *this).run(start, displacement, isGrounded());
  placeAfterMove(*this, *w, a.pos);
  rest_ = {};
  if (Collider* ground = staticGround(a.ground);
      ground && a.flags == kCollisionBelow && pressesDown(displacement) && glm::length(a.pos - start) < kSettled)
    rest_ = Rest::on(*ground, *this);
  return finishMove(start, a.pos, a.flags);
}

uint32_t CharacterController::moveOnMesh(const Vec3& displacement) {
  PhysicsWorld::Impl* w = readyToMove(*this, displacement);
  if (!w) return kCollisionNone;
  const Vec3 start = transform().position() + center;
  const Attempt a = Mover(*w, *proxy(), *this).runOnMesh(start, displacement);
  placeAfterMove(*this, *w, a.pos);
  rest_ = {};
  return finishMove(start, a.pos, a.flags);
}

uint32_t CharacterController::finishMove(const Vec3& start, const Vec3& end, uint32_t flags) {
  const FrameClock& clock = gameObject().engine().clock();
  float dt = clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
  velocity_ = dt > 0.0f ? (end - start) / dt : Vec3(0.0f);
  flags_ = flags;
  return flags_;
}

bool CharacterController::canResize(float newHeight, const Vec3& newCenter) const {
  ColliderProxy* p = proxy();
  if (!p) return true;  // outside a world nothing is in the way
  return capsuleFits(*p->world, *p, transform().position() + newCenter, radius, newHeight);
}

void PhysicsWorld::Impl::applyControllerShape(ColliderProxy& p) {
  CharacterController& cc = *p.controller;
  bool reshaped = cc.shapeParams() != p.params || cc.center != p.center;
  if (!reshaped && cc.gameObject().layer() == p.layer) return;
  if (reshaped) {
    Vec3 base = cc.transform().position();
    bool grows = !capsuleInside(base + cc.center, std::abs(cc.radius), std::abs(cc.height), base + p.center,
                                std::abs(p.params.x), std::abs(p.params.y));
    if (grows && !capsuleFits(*this, p, base + cc.center, cc.radius, cc.height)) {
      // Standing up under a low ceiling: keep the capsule in use and say so through the fields.
      cc.radius = p.params.x;
      cc.height = p.params.y;
      cc.skinWidth = p.params.z;
      cc.center = p.center;
      if (cc.gameObject().layer() == p.layer) return;
    }
  }
  unplace(p);
  place(p);
}

}  // namespace engine
