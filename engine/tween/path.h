// A path through points, walked by distance: at(0) is the first point, at(1) the last, and equal
// steps of u cover equal lengths. Linear paths are straight between points; Catmull-Rom paths are
// a smooth curve through every point (end points doubled for the end tangents).
// Depends on engine/core (math).
#pragma once

#include <vector>

#include "engine/core/mathx.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class Path {
 public:
  /// Needs at least one point; one point is a path that stays put.
  Path(std::vector<Vec3> points, PathType type);

  /// The point a fraction `u` of the way along (u is clamped to [0, 1]).
  Vec3 at(float u) const;
  float length() const { return distances_.empty() ? 0.0f : distances_.back(); }
  const std::vector<Vec3>& points() const { return points_; }

 private:
  struct Sample {
    int segment;  // from points_[segment] to points_[segment + 1]
    float t;      // curve parameter within the segment
  };
  Vec3 evaluate(int segment, float t) const;

  std::vector<Vec3> points_;
  PathType type_;
  std::vector<Sample> samples_;    // along the path, with
  std::vector<float> distances_;   // the distance from the start at each sample
};

}  // namespace engine
