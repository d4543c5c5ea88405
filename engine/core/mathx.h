// Math helpers with the usual game-engine meanings, over GLM. Conventions of the whole engine:
// Y is up, +Z is forward and +X is right (a left-handed frame, as the game's tuning assumes);
// angles given in degrees; Euler angles apply Z, then X, then Y (roll, pitch, yaw).
// Depends on GLM.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline const Quat kIdentity{1, 0, 0, 0};

float clamp(float v, float lo, float hi);
float clamp01(float v);
int clamp(int v, int lo, int hi);
/// Linear interpolation with t clamped to [0,1].
float lerp(float a, float b, float t);
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
/// Moves `current` toward `target` by at most `maxDelta`, never past it.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Shortest signed difference between two angles in degrees, in (-180, 180].
float deltaAngle(float from, float to);
/// Critically damped approach; `velocity` is carried by the caller between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
/// Rounds to the nearest integer; halves go to the even neighbour (2.5 → 2, 3.5 → 4).
float roundHalfToEven(float v);
int roundToInt(float v);

/// Spherical interpolation with t clamped to [0,1].
Quat slerp(const Quat& a, const Quat& b, float t);
/// Rotation whose forward (+Z) looks along `forward` with its up as near `up` as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
/// Rotates `from` toward `to` by at most `maxDegrees`.
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat eulerToQuat(const Vec3& degrees);
/// Euler angles in degrees, each in [0, 360).
Vec3 quatToEuler(const Quat& q);
Quat angleAxis(float degrees, const Vec3& axis);
float angleBetween(const Quat& a, const Quat& b);
/// Angle in degrees between two directions.
float angleBetween(const Vec3& a, const Vec3& b);

/// 2-D gradient noise in about [0,1], smooth, 0.5 at integer lattice points.
float perlinNoise(float x, float y);

}  // namespace engine
