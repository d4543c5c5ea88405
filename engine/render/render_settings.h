// The look of a scene around its objects: the sky (a three-colour gradient or a cube map), fog and
// ambient light. Put one on an object of each scene; the most recently enabled one is in force, so
// loading a scene brings its sky along. Depends on engine/core.
#pragma once

#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/image.h"
#include "engine/core/mathx.h"

namespace engine {

struct SkyGradient {
  Vec3 top{0.25f, 0.45f, 0.80f};
  Vec3 horizon{0.75f, 0.82f, 0.90f};
  Vec3 bottom{0.30f, 0.28f, 0.26f};
  float exponent = 1.0f;  // higher keeps the horizon colour closer to the horizon
};

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct Fog {
  FogMode mode = FogMode::Off;
  Vec3 color{0.6f, 0.65f, 0.7f};
  float start = 10.0f;  // linear
  float end = 150.0f;   // linear
  float density = 0.01f;  // exponential modes
};

struct Environment {
  SkyGradient sky;
  /// Cube-map faces in the order +X, -X, +Y, -Y, +Z, -Z; used instead of the gradient when all six
  /// are set and of one size.
  std::array<std::shared_ptr<const Image>, 6> skyCube;
  Fog fog;
  Vec3 ambient{0.35f, 0.35f, 0.40f};

  bool hasCubeMap() const;
};

class RenderSettings : public Component {
 public:
  explicit RenderSettings(Environment environment = {}) : environment_(std::move(environment)) {}
  Environment& environment() { return environment_; }
  const Environment& environment() const { return environment_; }

  void onEnable() override;
  void onDisable() override;

 private:
  Environment environment_;
};

/// Linear fog ending beyond `farPlane` pulled in to end there, its start in proportion, so what the
/// far plane cuts off has faded out; other fog as it is.
Fog fogWithin(const Fog& fog, float farPlane);

/// Fraction of an object's own colour left at `distance` (1 = no fog), as the shaders compute it.
float fogFactor(const Fog& fog, float distance);

}  // namespace engine
