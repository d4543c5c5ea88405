// Contacts between an upright capsule and a box standing upright (turned about y only), in closed
// form: the pair every character standing on a floor or leaning on a crate makes each step, which
// Bullet's general convex solver answers far more slowly. Other poses go to Bullet's own algorithm.
// Internal to engine/physics. Depends on Bullet's collision dispatch.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine::detail {

/// The closest points of an upright capsule (centre, half length of its straight part, radius) and
/// an upright box (pose, half extents): the normal points from the box towards the capsule, the
/// point lies on the box, and `distance` is negative when they overlap. False when either shape is
/// not upright.
struct UprightContact {
  btVector3 normal, pointOnBox;
  btScalar distance;
};
bool uprightCapsuleBoxContact(const btVector3& capsuleCenter, btScalar half, btScalar radius, const btTransform& boxPose,
                              const btVector3& boxHalf, UprightContact& out);

/// Makes the capsule-box algorithm for one pair; everything it cannot answer goes to the algorithm
/// `general` makes for the same pair.
struct UprightCapsuleBoxCreateFunc : btCollisionAlgorithmCreateFunc {
  UprightCapsuleBoxCreateFunc(btCollisionAlgorithmCreateFunc* general, bool boxFirst);
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1) override;
  btCollisionAlgorithmCreateFunc* general;
};

/// Puts the capsule-box algorithm in the dispatcher for both orders of the pair.
class UprightContacts {
 public:
  UprightContacts(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

 private:
  UprightCapsuleBoxCreateFunc capsuleFirst_, boxFirst_;
};

}  // namespace engine::detail
