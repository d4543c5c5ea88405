/*
 * Mixes poses and builds the stock motion shapes, each a function that captures its arguments by
 * value and scales them by a weight taken from normalized time.
 */
#include "engine/animation/pose.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318531f;
}

Pose blend(const Pose& a, const Pose& b, float t) {
  return {a.position + (b.position - a.position) * t, a.rotation + (b.rotation - a.rotation) * t};
}

namespace poses {

PoseFunction kick(Vec3 offset, Vec3 rotation) {
  return [=](const PoseContext& c) {
    float x = c.normalizedTime;
    // The rise is linear and the return quadratic: 0.05 gives 0.5, 0.1 gives the full 1, and 0.55
    // is already down to 0.25.
    float w = x < 0.1f ? x / 0.1f : (1.0f - (x - 0.1f) / 0.9f) * (1.0f - (x - 0.1f) / 0.9f);
    return Pose{offset * w, rotation * w};
  };
}

PoseFunction dip(Vec3 offset, Vec3 rotation) {
  return [=](const PoseContext& c) {
    // The weight is 0 at both ends, 0.5 at a quarter and 1 at the middle.
    float w = 0.5f - 0.5f * std::cos(kTwoPi * c.normalizedTime);
    return Pose{offset * w, rotation * w};
  };
}

PoseFunction bob(float sway, float bob, float roll) {
  return [=](const PoseContext& c) {
    float phase = kTwoPi * c.normalizedTime;
    float side = std::sin(phase);
    float down = 0.5f * (std::cos(2.0f * phase) - 1.0f);  // two dips a cycle, one per step
    return Pose{{sway * side, bob * down, 0.0f}, {0.0f, 0.0f, roll * side}};
  };
}

}  // namespace poses

}  // namespace engine
