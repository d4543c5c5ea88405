/*
 * Carries the player's graphics choices from the saved keys to the renderer. A setter writes its
 * key and then calls applyGraphicsSettings(), which has the engine's GraphicsQuality read all
 * three keys again, build a plan and push it. The keys are thus the single source, and each read
 * replaces an invalid value with its default without rewriting the key.
 */
#include "game/quality/graphics_settings.h"

#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "game/core/saved_keys.h"

namespace game {
namespace {

constexpr GraphicsChoice kDefaults{};

}  // namespace

int storedFrameCap() {
  const int fps = keys::OptFrameCap.get();
  // Uncapped (0) passes only where the build offers it; on Android it reads as 60.
  if (frameCapOffered(fps)) return fps;
  engine::logWarning("PREFS: saved OptFrameCap {} is not a frame cap offered here; capping at {}", fps,
                     kDefaults.frameCap);
  return kDefaults.frameCap;
}

bool storedBatterySaver() {
  const int on = keys::OptBatterySaver.get();
  if (on == 0 || on == 1) return on == 1;
  engine::logWarning("PREFS: saved OptBatterySaver {} is neither 0 nor 1; the battery saver is off", on);
  return kDefaults.batterySaver;
}

QualityPreset storedQualityPreset() {
  const int preset = keys::OptQualityPreset.get();
  if (preset >= static_cast<int>(QualityPreset::LOW) && preset <= static_cast<int>(QualityPreset::HIGH))
    return static_cast<QualityPreset>(preset);
  engine::logWarning("PREFS: saved OptQualityPreset {} is outside 0..2; using MEDIUM", preset);
  return kDefaults.preset;
}

GraphicsChoice storedGraphicsChoice() { return {storedFrameCap(), storedBatterySaver(), storedQualityPreset()}; }

void setFrameCap(int fps) {
  if (!frameCapOffered(fps)) {
    engine::logWarning("QUALITY: a frame cap of {} is not offered here; the cap stays as it is", fps);
    return;
  }
  keys::OptFrameCap.set(fps);
  applyGraphicsSettings();
}

void setBatterySaver(bool on) {
  keys::OptBatterySaver.set(on ? 1 : 0);
  applyGraphicsSettings();
}

void setQualityPreset(QualityPreset preset) {
  keys::OptQualityPreset.set(static_cast<int>(preset));
  applyGraphicsSettings();
}

void resetGraphicsSettings() {
  keys::OptFrameCap.set(kDefaults.frameCap);
  keys::OptBatterySaver.set(kDefaults.batterySaver ? 1 : 0);
  keys::OptQualityPreset.set(static_cast<int>(kDefaults.preset));
  // Applied once after all three keys are written, so no half-reset mix reaches the renderer.
  applyGraphicsSettings();
}

void GraphicsQuality::apply() {
  // Stored before the renderer check, so frameCap() is current even without one. With the saver
  // on, LOW's scale of 0.35 * 0.7 = 0.245 is raised to 0.25.
  plan_ = planGraphics(storedGraphicsChoice());
  auto* render = engine_.system<engine::RenderSystem>();
  if (!render) return;
  render->setRenderScale(plan_.quality.renderScale);
  render->setFogEnabled(plan_.quality.fog);
  render->setParticleBudget(plan_.quality.particleBudget);
  render->setDrawDistance(plan_.quality.drawDistance);
  render->setBlobShadows(plan_.quality.blobShadows);
}

void applyGraphicsSettings() {
  // Without a running engine the stored keys simply wait for a later apply().
  if (!engine::Engine::hasCurrent()) return;
  if (auto* quality = engine::Engine::current().system<GraphicsQuality>()) quality->apply();
}

}  // namespace game
