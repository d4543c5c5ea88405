// Procedural poses: what an animation state does to its object, as an offset from the object's own
// local pose (a position added, a rotation turned after its own). States hold a PoseFunction that
// gives the offset for a moment of the state; stock shapes for guns and views are in `poses`.
// Depends on engine/core (math).
#pragma once

#include <functional>

#include "engine/core/mathx.h"

namespace engine {

class Animator;

struct Pose {
  Vec3 position{0.0f};  // local units, added to the local position
  Vec3 rotation{0.0f};  // Euler degrees, applied after the local rotation
  bool isRest() const { return position == Vec3(0.0f) && rotation == Vec3(0.0f); }
};

/// Linear mix: `t` 0 gives `a`, 1 gives `b`.
Pose blend(const Pose& a, const Pose& b, float t);

/// The moment a pose is asked for.
struct PoseContext {
  float time = 0.0f;            // seconds into the state (within one cycle for a loop)
  float length = 0.0f;          // the state's length in seconds
  float normalizedTime = 0.0f;  // time / length of this cycle, in [0, 1]
  const Animator* animator = nullptr;  // its parameters, when an Animator plays the state
};

using PoseFunction = std::function<Pose(const PoseContext&)>;

namespace poses {
/// A shot's kick: jumps to `offset`/`rotation` in the first tenth of the state, then eases back.
PoseFunction kick(Vec3 offset, Vec3 rotation = Vec3(0.0f));
/// A reload's dip: sinks smoothly to `offset`/`rotation` at mid-state and comes back.
PoseFunction dip(Vec3 offset, Vec3 rotation = Vec3(0.0f));
/// A walking bob: sways by `sway` (x) once and bobs by `bob` (y) twice per cycle of the state,
/// rolling by `roll` degrees with the sway; made for looping states.
PoseFunction bob(float sway, float bob, float roll = 0.0f);
}  // namespace poses

}  // namespace engine
