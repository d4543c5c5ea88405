/*
 * Stateless helpers for scalars, vectors, rotations and gradient noise; smoothDamp() keeps its
 * state in the caller's velocity. Angles are degrees at the interface and become radians only
 * around the trigonometric calls. perlinNoise() builds on a private permutation table, fade curve
 * and gradient picker.
 */
#include "engine/core/mathx.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace engine {

float clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
int clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends return 0 instead of dividing by zero. Reversed ranges work: a = 10, b = 0, v = 2
// gives -8 / -10 = 0.8.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // The zero-length test also protects the division below when maxDelta is negative.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

float deltaAngle(float from, float to) {
  // fmod keeps the sign of its input, so both corrections are needed: from 350 to 10 gives -340,
  // then +360 makes 20.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates e^-x without calling exp; at x = 1 it gives 1 / 2.715, about 0.368. For x >= 0 it
  // stays within (0, 1], so a long frame does not blow up.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float out = target + (change + temp) * exp;
  // True when out has reached or passed target as seen from current. Snapping to target also
  // leaves velocity at 0.
  if ((target - current > 0.0f) == (out > target)) {  // never overshoot
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0.0f;
  }
  return out;
}

float roundHalfToEven(float v) { return std::nearbyint(v); }  // default FE_TONEAREST is half-even
int roundToInt(float v) { return static_cast<int>(roundHalfToEven(v)); }

Quat slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, clamp01(t)); }

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  float len = glm::length(forward);
  if (len < 1e-6f) return kIdentity;
  Vec3 z = forward / len;
  Vec3 x = glm::cross(up, z);
  // An up parallel to forward gives a zero cross product. World up replaces it, unless forward is
  // itself nearly vertical, where kForward is used.
  if (glm::length(x) < 1e-6f) x = glm::cross(std::fabs(z.y) < 0.99f ? kUp : kForward, z);
  x = glm::normalize(x);
  Vec3 y = glm::cross(z, x);
  // The columns are the rotated right, up and forward axes, so forward = kForward with up = kUp
  // gives the identity.
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

float angleBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, so the absolute value picks the shorter angle; the cap keeps
  // rounding from pushing acos out of its domain.
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

float angleBetween(const Vec3& a, const Vec3& b) {
  float den = glm::length(a) * glm::length(b);
  if (den < 1e-12f) return 0.0f;
  return glm::degrees(std::acos(clamp(glm::dot(a, b) / den, -1.0f, 1.0f)));
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = angleBetween(from, to);
  if (angle == 0.0f) return to;
  // The step is a fraction of the whole angle: 90 degrees apart with maxDegrees 30 gives t = 1/3.
  // The cap at 1 stops at the target.
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat angleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

Quat eulerToQuat(const Vec3& d) {
  // Products apply right to left; quatToEuler() inverts exactly this order, so the two must change
  // together.
  return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

Vec3 quatToEuler(const Quat& q) {
  // Inverse of Ry * Rx * Rz; the matrix element m[2][1] (column 2, row 1) is -sin(x).
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  float sx = clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Beyond about 89.2 degrees of pitch the atan2 arguments below shrink toward zero, and yaw and
  // roll can no longer be told apart.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // gimbal lock: fold roll into yaw
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  // Brings negative angles into the positive range, so a pitch of -30 comes back as 330.
  auto wrap = [](float rad) {
    float deg = std::fmod(glm::degrees(rad), 360.0f);
    return deg < 0.0f ? deg + 360.0f : deg;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

namespace {

const int kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask also handles negative indices (-1 becomes 255) and makes the noise repeat every 256
// units along each axis.
int perm(int i) { return kPerm[i & 255]; }
// The slope is zero at 0 and 1, so neighbouring cells join without a visible crease.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The low three hash bits pick one of eight directions; the result is its dot product with the
// offset from the corner.
float grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

float perlinNoise(float x, float y) {
  // floor, unlike a plain cast, rounds negatives down: x = -0.25 lies in cell -1 at offset 0.75.
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float xf = x - std::floor(x), yf = y - std::floor(y);
  float u = fade(xf), v = fade(yf);
  // Hashes of the four cell corners. Adjacent cells compute the same hash for a shared corner,
  // which keeps the noise continuous.
  int aa = perm(perm(xi) + yi), ab = perm(perm(xi) + yi + 1);
  int ba = perm(perm(xi + 1) + yi), bb = perm(perm(xi + 1) + yi + 1);
  float x1 = lerpUnclamped(grad(aa, xf, yf), grad(ba, xf - 1, yf), u);
  float x2 = lerpUnclamped(grad(ab, xf, yf - 1), grad(bb, xf - 1, yf - 1), u);
  float n = lerpUnclamped(x1, x2, v);  // about [-1, 1]
  return clamp01((n + 1.0f) * 0.5f);
}

}  // namespace engine
