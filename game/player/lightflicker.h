// Lightflicker: makes the light on its object wander smoothly between two intensities, following
// a row of 2-D Perlin noise along game time; each light picks its own row at start, so lamps side
// by side never flicker in step. Frozen while the game is paused. Depends on engine core and
// render (Light).
#pragma once

#include "engine/core/engine.h"
#include "engine/render/light.h"

namespace game {

class Lightflicker : public engine::Component {
 public:
  float minFlickerIntensity = 0.5f;
  float maxFlickerIntensity = 2.5f;

  static constexpr float kMaxNoiseRow = 6.0f;

  /// The noise row this light follows, in [0, kMaxNoiseRow].
  float noiseRow() const { return randomintensity; }

  void start() override;
  void update() override;

 private:
  engine::Ref<engine::Light> mylight;
  float randomintensity = 0.0f;
};

}  // namespace game
