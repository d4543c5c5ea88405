// CharacterController: an upright capsule moved only by move(), which slides along what it hits,
// climbs steps up to `stepOffset`, walks slopes up to `slopeLimit` and reports where it touched.
// It ignores the object's rotation and scale; `center` offsets the capsule from the object's
// position in world axes. Other bodies collide with it and triggers see it; a disabled controller
// neither moves nor collides. Depends on collider.h.
#pragma once

#include <cstdint>

#include "engine/physics/collider.h"

namespace engine {

/// Where the last move touched something (bit flags).
enum CollisionFlags : uint32_t {
  kCollisionNone = 0,
  kCollisionSides = 1,
  kCollisionAbove = 2,
  kCollisionBelow = 4,
};

class CharacterController : public Collider {
 public:
  float height = 2.0f;       // end to end, caps included
  float radius = 0.5f;
  float slopeLimit = 45.0f;  // steepest walkable ground, degrees
  float stepOffset = 0.3f;   // tallest step climbed without jumping
  float skinWidth = 0.02f;   // gap kept to surfaces

  /// Moves by `displacement` (world units, this frame) with collide-and-slide; returns the flags.
  /// Height, radius and centre changes are applied first; one that would grow the capsule into
  /// solid geometry is refused and the three fields are set back to the capsule in use.
  uint32_t move(const Vec3& displacement);
  /// Moves by `displacement` with one sideways sweep and no sliding, stepping or falling; the rise
  /// or drop is taken as given. For a character whose walk a navigation mesh plans, which keeps it
  /// on walkable ground already: the sweep only stops it at what the mesh does not know (other
  /// characters, bodies), and reports kCollisionSides when it did (always kCollisionBelow).
  uint32_t moveOnMesh(const Vec3& displacement);
  /// True when the last move ended standing on walkable ground.
  bool isGrounded() const { return (flags_ & kCollisionBelow) != 0; }
  uint32_t collisionFlags() const { return flags_; }
  /// How far the last move actually went, per second of that frame.
  Vec3 velocity() const { return velocity_; }
  /// Whether a capsule of this height and centre (and the current radius) would fit where the
  /// controller stands now, e.g. to stand up from a crouch.
  bool canResize(float newHeight, const Vec3& newCenter) const;

  bool isStatic() const override { return false; }
  Vec4 shapeParams() const override { return {radius, height, skinWidth, 0.0f}; }
  void shapePose(Vec3& position, Quat& rotation) const override;
  Bounds worldBounds() const override;

 protected:
  void appendLocalTriangles(std::vector<Vec3>& out) const override;

 private:
  /// A character standing still on static ground after a move that pressed it down without
  /// moving it. While neither it nor that ground changes, the next such move is skipped.
  struct Rest {
    Ref<Collider> ground;
    uint64_t groundVersion = 0, version = 0;
    Vec4 groundShape{0.0f}, shape{0.0f};
    Vec3 center{0.0f};
    static Rest on(Collider& ground, const CharacterController& cc);
    /// The ground, while it and the character are as they were; null otherwise.
    const Collider* standingOn(const CharacterController& cc) const;
  };

  /// Records the move's velocity and flags; returns the flags.
  uint32_t finishMove(const Vec3& start, const Vec3& end, uint32_t flags);

  uint32_t flags_ = kCollisionNone;
  Vec3 velocity_{0.0f};
  Rest rest_;
};

}  // namespace engine
