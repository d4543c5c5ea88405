// Exact ray and swept-capsule tests against boxes, spheres and capsules, for the shapes most
// queries meet (level boxes, characters, hit zones). Bullet's general casts iterate a convex
// solver per object; these are closed-form and give the same answer to well under a millimetre.
// Anything they do not handle is reported as unsupported, and the caller asks Bullet. Internal to
// engine/physics. Depends on Bullet's shapes and linear maths only.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine::detail {

enum class CastOutcome {
  Miss,
  Hit,          // fraction and normal are set
  StartInside,  // the cast begins inside the shape; `normal` is the way out, for sweeps
  Unsupported,  // not a shape or pose these tests know: ask Bullet
};

struct CastHit {
  btScalar fraction = 1;  // along from -> to, in [0, 1]
  btVector3 normal{0, 0, 0};  // world space, unit, facing the caster
};

/// A ray from `from` to `to` against a box, sphere or capsule placed at `pose` (boxes with sharp
/// corners, as Bullet's rays see them).
CastOutcome rayCast(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                    const btVector3& to, CastHit& hit);

/// An upright capsule (axis y) swept without turning from centre `from` to `to`, against a
/// sphere, an upright capsule or a box standing upright (turned about y only) at `pose`. Shapes
/// are taken with their collision margins as Bullet's sweeps take them: a box's corners rounded
/// by its margin.
CastOutcome uprightCapsuleSweep(const btCapsuleShape& mover, const btVector3& from, const btVector3& to,
                                const btCollisionShape& shape, const btTransform& pose, CastHit& hit);

}  // namespace engine::detail
