#include "game/quality/graphics_quality.h"

#include <algorithm>

namespace game {
namespace {

// The saver's cuts: a third fewer pixels each way, half the particles (never below what the
// renderer accepts) and no blob shadows.
constexpr float kSaverScale = 0.7f;
constexpr float kSaverParticles = 0.5f;
constexpr float kLeastScale = 0.25f;

}  // namespace

bool frameCapOffered(int fps) {
  return fps == kFrameCap30 || fps == kFrameCap60 || (fps == kUncapped && kUncappedOffered);
}

// MEDIUM keeps the half-resolution view that holds 60 Hz on a 2-core machine on every map; LOW
// trades the fog, the far distance and the blob shadows (a ray a character a frame) for fewer
// pixels; HIGH draws further, sharper and fuller.
QualityValues qualityValues(QualityPreset preset) {
  switch (preset) {
    case QualityPreset::LOW: return {0.35f, false, 0.4f, 150.0f, false};
    case QualityPreset::HIGH: return {0.75f, true, 1.0f, 400.0f, true};
    case QualityPreset::MEDIUM: break;
  }
  return {0.5f, true, 0.7f, 250.0f, true};
}

GraphicsPlan planGraphics(const GraphicsChoice& choice) {
  GraphicsPlan plan{choice.frameCap, qualityValues(choice.preset)};
  if (!choice.batterySaver) return plan;
  plan.frameCap = kFrameCap30;
  plan.quality.renderScale = std::max(plan.quality.renderScale * kSaverScale, kLeastScale);
  plan.quality.particleBudget *= kSaverParticles;
  plan.quality.blobShadows = false;
  return plan;
}

}  // namespace game
