// A line through two or more world points (or points in the object's space), drawn as a flat
// ribbon that turns to face the camera: tracers, laser sights, wires. Width and colour are
// interpolated from the start to the end of the line. Depends on engine/core, render/effect_vertex.h.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/effect_vertex.h"

namespace engine {

class LineRenderer : public Component {
 public:
  LineRenderer() : points_(2, Vec3(0.0f)) {}

  int positionCount() const { return static_cast<int>(points_.size()); }
  /// Grows with points at the origin or drops points from the end.
  void setPositionCount(int count);
  /// The point at `index`; the origin (and a warning) for an index past the end.
  Vec3 position(int index) const;
  /// Sets one point; an index past the end is ignored with a warning.
  void setPosition(int index, const Vec3& p);
  void setPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return points_; }

  bool useWorldSpace() const { return worldSpace_; }
  void setUseWorldSpace(bool on) { worldSpace_ = on; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setWidth(float start, float end) { startWidth_ = start; endWidth_ = end; }
  const Vec4& startColor() const { return startColor_; }
  const Vec4& endColor() const { return endColor_; }
  void setColors(const Vec4& start, const Vec4& end) { startColor_ = start; endColor_ = end; }

  /// The points in world space.
  std::vector<Vec3> worldPoints() const;
  /// Appends the ribbon's triangles as seen from `viewer` (a world position).
  void buildGeometry(const Vec3& viewer, std::vector<EffectVertex>& out) const;

  void onEnable() override;
  void onDisable() override;

 private:
  std::vector<Vec3> points_;
  bool worldSpace_ = true;
  float startWidth_ = 0.05f;
  float endWidth_ = 0.05f;
  Vec4 startColor_{1.0f};
  Vec4 endColor_{1.0f};
};

struct RibbonStyle {
  float startWidth;
  float endWidth;
  Vec4 startColor;
  Vec4 endColor;
};

/// Camera-facing ribbon through `points`, two triangles per segment, appended to `out`.
void buildRibbon(const std::vector<Vec3>& points, const RibbonStyle& style, const Vec3& viewer,
                 std::vector<EffectVertex>& out);

}  // namespace engine
