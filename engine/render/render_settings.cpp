/*
 * Decides when a sky's cube map is usable, evaluates fog on the CPU, and joins or leaves the
 * running renderer as the component is enabled or disabled.
 */
#include "engine/render/render_settings.h"

#include <cmath>

#include "engine/render/registration.h"

namespace engine {

bool Environment::hasCubeMap() const {
  for (const auto& face : skyCube)
    if (!face || face->empty() || face->width != skyCube[0]->width || face->height != face->width) return false;
  return true;
}

void RenderSettings::onEnable() { detail::joinRenderer(*this); }
void RenderSettings::onDisable() { detail::leaveRenderer(*this); }

float fogFactor(const Fog& fog, float distance) {
  switch (fog.mode) {
    case FogMode::Off: return 1.0f;
    case FogMode::Linear:
      // An end at or before the start would divide by zero or reverse the ramp, so it becomes a
      // hard step.
      return fog.end <= fog.start ? (distance < fog.start ? 1.0f : 0.0f)
                                  : clamp01((fog.end - distance) / (fog.end - fog.start));
    case FogMode::Exponential: return clamp01(std::exp(-fog.density * distance));
    case FogMode::ExponentialSquared: {
      const float d = fog.density * distance;
      return clamp01(std::exp(-d * d));
    }
  }
  return 1.0f;
}

Fog fogWithin(const Fog& fog, float farPlane) {
  if (fog.mode != FogMode::Linear || fog.end <= farPlane || fog.end <= 0.0f) return fog;
  Fog pulled = fog;
  // Start 50, end 200 and far plane 100 give 25 and 100.
  pulled.start = fog.start * farPlane / fog.end;
  pulled.end = farPlane;
  return pulled;
}

}  // namespace engine
