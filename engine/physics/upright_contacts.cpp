// The upright capsule-box contact: in the box's frame the capsule's straight part is a vertical
// segment, so its closest point to the box is found per axis. Depends on Bullet's collision dispatch.
#include "engine/physics/upright_contacts.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace engine::detail {

namespace {

// The cosine of the largest tilt that still counts as upright, about a quarter of a degree. Both
// tests compare the absolute value, so a shape turned upside down passes too.
constexpr btScalar kUprightCos = 1 - 1e-5f;
constexpr btScalar kApart = 1e-6f;  // closer than this the segment is taken to be inside the box

/// The way out of the box for a segment point inside it: the face needing the least push. The
/// segment's vertical reach counts, so a capsule sunk into a floor is pushed up, not sideways.
void insideContact(const btVector3& p, btScalar half, const btVector3& box, btScalar radius, UprightContact& out) {
  // Each push is how far the segment must move to leave through that face. Sideways it is measured
  // from the centre, vertically from the end that clears the face last. With box half height 0.5,
  // centre at 0.9 and `half` 0.5, the lower end is at 0.4, so up costs 0.1 and down 1.9.
  struct Face {
    int axis;
    btScalar sign, push;
  } faces[] = {{0, 1, box.x() - p.x()},        {0, -1, box.x() + p.x()},        {2, 1, box.z() - p.z()},
               {2, -1, box.z() + p.z()},       {1, 1, box.y() - (p.y() - half)}, {1, -1, (p.y() + half) + box.y()}};
  // On equal pushes the first in the list wins, so a sideways face comes before a vertical one.
  const Face& f = *std::min_element(std::begin(faces), std::end(faces), [](const Face& a, const Face& b) { return a.push < b.push; });
  btVector3 n(0, 0, 0), q = p;
  n[f.axis] = f.sign;
  q[f.axis] = f.sign * box[f.axis];
  out.normal = n;
  out.pointOnBox = q;
  // The push only brings the segment to the face; the radius has to clear it as well. A push of
  // 0.1 with radius 0.3 gives -0.4.
  out.distance = -(f.push + radius);
}

class UprightCapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  UprightCapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                             const btCollisionObjectWrapper* body1, bool boxFirst, btCollisionAlgorithm* general)
      : btActivatingCollisionAlgorithm(ci, body0, body1), boxFirst_(boxFirst), general_(general) {}

  // The fallback lives in the dispatcher's memory, so it is destroyed by hand first and its memory
  // handed back after.
  ~UprightCapsuleBoxAlgorithm() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
    general_->~btCollisionAlgorithm();
    m_dispatcher->freeCollisionAlgorithm(general_);
  }

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& info, btManifoldResult* result) override {
    const btCollisionObjectWrapper* capsule = boxFirst_ ? body1 : body0;
    const btCollisionObjectWrapper* box = boxFirst_ ? body0 : body1;
    UprightContact c;
    if (!contactOf(*capsule, *box, c)) {
      general_->processCollision(body0, body1, info, result);
      return;
    }
    // Made at the first upright answer and kept until destruction, so contact points carry over
    // from step to step.
    if (!manifold_) manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    result->setPersistentManifold(manifold_);
    // The threshold is a small positive distance, so a capsule just short of touching already gets
    // its point.
    if (c.distance < manifold_->getContactBreakingThreshold()) {
      // Bullet wants the normal pointing at the first body and the point on the second.
      if (boxFirst_) {
        // The point moves along the normal to the capsule's surface: a box top at 0.5 with
        // distance -0.4 gives 0.1, the capsule's lowest point.
        result->addContactPoint(-c.normal, c.pointOnBox + c.normal * c.distance, c.distance);  // on the capsule
      } else {
        result->addContactPoint(c.normal, c.pointOnBox, c.distance);
      }
    }
    // Runs even when no point was added, so old points are dropped once the shapes have moved
    // apart.
    if (manifold_->getNumContacts()) result->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
    general_->getAllContactManifolds(manifolds);
  }

 private:
  // The casts rely on this algorithm being registered for capsule-box pairs only, and on the
  // caller having sorted out which wrapper is which.
  static bool contactOf(const btCollisionObjectWrapper& capsule, const btCollisionObjectWrapper& box, UprightContact& c) {
    const auto& cap = static_cast<const btCapsuleShape&>(*capsule.getCollisionShape());
    const btTransform& pose = capsule.getWorldTransform();
    if (cap.getUpAxis() != 1 || std::abs(pose.getBasis().getColumn(1).y()) < kUprightCos) return false;
    const auto& b = static_cast<const btBoxShape&>(*box.getCollisionShape());
    return uprightCapsuleBoxContact(pose.getOrigin(), cap.getHalfHeight(), cap.getRadius(), box.getWorldTransform(),
                                    b.getHalfExtentsWithMargin(), c);
  }

  bool boxFirst_;
  btCollisionAlgorithm* general_;
  btPersistentManifold* manifold_ = nullptr;
};

}  // namespace

bool uprightCapsuleBoxContact(const btVector3& capsuleCenter, btScalar half, btScalar radius, const btTransform& boxPose,
                              const btVector3& boxHalf, UprightContact& out) {
  const btMatrix3x3& basis = boxPose.getBasis();
  // Only the box's tilt can be tested here, as the capsule comes without a rotation; contactOf
  // tests that one beforehand.
  if (std::abs(basis.getColumn(1).y()) < kUprightCos) return false;
  const btVector3 p = boxPose.invXform(capsuleCenter);
  // The segment's nearest point in height: the middle of its overlap with the box, or its end.
  btScalar lo = p.y() - half, hi = p.y() + half, y;
  // With box half height 0.5 and a segment from 0.2 to 1.2, the overlap is 0.2 to 0.5 and y is
  // 0.35.
  if (hi < -boxHalf.y()) y = hi;
  else if (lo > boxHalf.y()) y = lo;
  else y = 0.5f * (std::max(lo, -boxHalf.y()) + std::min(hi, boxHalf.y()));
  const btVector3 s(p.x(), y, p.z());
  btVector3 q = s;
  q.setMax(-boxHalf);
  q.setMin(boxHalf);
  const btVector3 d = s - q;
  const btScalar gap = d.length();
  // Also keeps the division below away from a zero length.
  if (gap > kApart) {
    out.normal = d / gap;
    out.pointOnBox = q;
    out.distance = gap - radius;
  } else {
    // Takes p rather than s, because the vertical pushes need the whole segment and not its
    // nearest point.
    insideContact(p, half, boxHalf, radius, out);
  }
  out.normal = basis * out.normal;
  out.pointOnBox = boxPose(out.pointOnBox);
  return true;
}

UprightCapsuleBoxCreateFunc::UprightCapsuleBoxCreateFunc(btCollisionAlgorithmCreateFunc* general, bool boxFirst)
    : general(general) {
  m_swapped = boxFirst;
}

btCollisionAlgorithm* UprightCapsuleBoxCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                            const btCollisionObjectWrapper* body0,
                                                                            const btCollisionObjectWrapper* body1) {
  // Made up front for each pair; the new algorithm owns it from here on.
  btCollisionAlgorithm* fallback = general->CreateCollisionAlgorithm(ci, body0, body1);
  void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(UprightCapsuleBoxAlgorithm));
  return new (mem) UprightCapsuleBoxAlgorithm(ci, body0, body1, m_swapped, fallback);
}

// The dispatcher keeps the addresses of the two members, so this object must stay in place for as
// long as the dispatcher makes algorithms.
UprightContacts::UprightContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config)
    : capsuleFirst_(config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), false),
      boxFirst_(config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE), true) {
  dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleFirst_);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxFirst_);
}

}  // namespace engine::detail
