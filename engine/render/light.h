// A light: directional (shining along its object's forward axis, like the sun) or point (from its
// position, fading to nothing at `range`). Intensity may change every frame (flicker, muzzle flash).
// The renderer uses up to 2 directional and 8 point lights per camera, the strongest first.
// Depends on engine/core.
#pragma once

#include "engine/core/component.h"
#include "engine/core/mathx.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  explicit Light(LightType type = LightType::Point) : type_(type) {}

  LightType type() const { return type_; }
  void setType(LightType t) { type_ = t; }
  const Vec3& color() const { return color_; }
  void setColor(const Vec3& c) { color_ = c; }
  float intensity() const { return intensity_; }
  void setIntensity(float i) { intensity_ = i < 0.0f ? 0.0f : i; }
  float range() const { return range_; }
  void setRange(float r) { range_ = r < 0.0f ? 0.0f : r; }

  void onEnable() override;
  void onDisable() override;

 private:
  LightType type_;
  Vec3 color_{1.0f};
  float intensity_ = 1.0f;
  float range_ = 10.0f;
};

}  // namespace engine
