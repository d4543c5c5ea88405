/*
 * Turns linear progress into eased progress with one closed formula per curve, after cutting off
 * both ends so that rounding in a formula cannot spoil an exact 0 or 1.
 */
#include "engine/tween/easing.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265f;
float cube(float x) { return x * x * x; }
}  // namespace

float applyEase(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return cube(t);
    case Ease::OutCubic: return 1.0f - cube(1.0f - t);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * cube(t) : 1.0f - 4.0f * cube(1.0f - t);
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * kPi);
    case Ease::OutBack: {
      // The curve peaks at about 1.1 near t = 0.58, so callers must expect results above 1.
      const float c1 = 1.70158f, c3 = c1 + 1.0f;
      return 1.0f + c3 * cube(t - 1.0f) + c1 * (t - 1.0f) * (t - 1.0f);
    }
  }
  return t;
}

}  // namespace engine
