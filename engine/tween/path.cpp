/*
 * Measures the path once, while constructing, into a table of samples and their distances from the
 * start; a lookup then finds the two samples around the wanted distance and interpolates the curve
 * parameter between them. That parameter is taken as even within a step, so speed along a curve is
 * very nearly constant.
 */
#include "engine/tween/path.h"

#include <algorithm>

namespace engine {

namespace {
constexpr int kStepsPerCurve = 32;  // samples per Catmull-Rom segment for the length table
}

Path::Path(std::vector<Vec3> points, PathType type) : points_(std::move(points)), type_(type) {
  // Keeps points_ from ever being empty, which at() and evaluate() rely on.
  if (points_.empty()) points_.push_back(Vec3(0.0f));
  const int segments = static_cast<int>(points_.size()) - 1;
  const int steps = type_ == PathType::Linear ? 1 : kStepsPerCurve;
  samples_.push_back({0, 0.0f});
  distances_.push_back(0.0f);
  for (int s = 0; s < segments; ++s)
    for (int i = 1; i <= steps; ++i) {
      Sample next{s, static_cast<float>(i) / static_cast<float>(steps)};
      // This refers into samples_, so it must not be used after the push_back below, which may
      // move the storage.
      const Sample& prev = samples_.back();
      float d = glm::distance(evaluate(prev.segment, prev.t), evaluate(next.segment, next.t));
      samples_.push_back(next);
      distances_.push_back(distances_.back() + d);
    }
}

Vec3 Path::at(float u) const {
  if (samples_.size() < 2 || length() <= 0.0f) return points_.back();
  float target = clamp01(u) * length();
  // Finds the first sample at or past the target. For straight points at 0, 1 and 4, u = 0.5 gives
  // target 2, so hi is 2 and f is 1/3. The clamp keeps hi - 1 valid when the target is 0.
  size_t hi = static_cast<size_t>(std::lower_bound(distances_.begin(), distances_.end(), target) - distances_.begin());
  hi = std::clamp<size_t>(hi, 1, samples_.size() - 1);
  const Sample &a = samples_[hi - 1], &b = samples_[hi];
  float span = distances_[hi] - distances_[hi - 1];
  float f = span > 0.0f ? (target - distances_[hi - 1]) / span : 1.0f;
  // Sample ends of one segment: t runs 0..1 there even when `a` closes the previous segment.
  float ta = a.segment == b.segment ? a.t : 0.0f;
  return evaluate(b.segment, ta + (b.t - ta) * f);
}

Vec3 Path::evaluate(int s, float t) const {
  const int last = static_cast<int>(points_.size()) - 1;
  const Vec3& p1 = points_[s];
  const Vec3& p2 = points_[std::min(s + 1, last)];
  if (t <= 0.0f) return p1;
  if (t >= 1.0f) return p2;
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * t;
  const Vec3& p0 = points_[std::max(s - 1, 0)];
  const Vec3& p3 = points_[std::min(s + 2, last)];
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace engine
