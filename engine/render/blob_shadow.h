// A blob shadow: a soft dark disc lying flat on the ground under something, so a player can tell
// where it stands and whether it touches the ground. Whoever owns it places it (a ground point, the
// surface's normal, a radius, an opacity); between placements the disc moves with its object, so a
// placement made before the object moved later in the frame still sits under it. The RenderSystem
// draws every shown blob after the opaque meshes, blended with the other effects, depth-tested but
// not depth-written, while its blob shadows are on (setBlobShadows).
// Depends on engine/core, render/effect_vertex.h.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/effect_vertex.h"

namespace engine {

class BlobShadow : public Component {
 public:
  /// The disc is lifted this far off the surface along its normal, so it does not fight the
  /// ground's own pixels for depth.
  static constexpr float kLift = 0.02f;

  /// Lays the disc at the world point `ground` across a surface facing `normal` (a zero or
  /// non-finite normal reads as straight up), and shows it. The radius is at least 0; the opacity
  /// is clamped to [0, 1], and 0 hides the disc.
  void place(const Vec3& ground, const Vec3& normal, float radius, float opacity);
  void hide() { shown_ = false; }
  bool shown() const { return shown_; }

  /// Where the disc lies now: the placed point, moved since with the object.
  Vec3 point() const;
  const Vec3& normal() const { return normal_; }
  float radius() const { return radius_; }
  float opacity() const { return opacity_; }

  /// Appends the disc as two triangles across the whole soft-dot effect texture, black with the
  /// opacity as alpha. Nothing when hidden.
  void buildGeometry(std::vector<EffectVertex>& out) const;

  void onEnable() override;
  void onDisable() override;

 private:
  Vec3 offset_{0.0f};  // from the object's position to the ground point, at the last placement
  Vec3 normal_{0.0f, 1.0f, 0.0f};
  float radius_ = 0.0f;
  float opacity_ = 0.0f;
  bool shown_ = false;
};

}  // namespace engine
