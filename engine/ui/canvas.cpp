/*
 * Works out how many pixels a canvas unit covers and registers the canvas with the engine's
 * UiSystem while it is enabled. The size in units is the screen divided by that scale, so both
 * follow the current screen on each call and nothing is cached.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::scaleFactorFor(Vec2 screenSize) const {
  if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantScale_ > 0.0f ? constantScale_ : 1.0f;
  // A minimised window can report 0x0; keep a usable scale rather than dividing by zero.
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution_.x <= 0.0f ||
      referenceResolution_.y <= 0.0f)
    return 1.0f;
  // Mixing logarithms treats doubling and halving as equal, opposite steps. With a 1920x1080
  // reference, a 3840x1080 screen gives 1 and 0; a match of 0.5 mixes them to 0.5, and exp2
  // returns about 1.41.
  const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
  return std::exp2(lerpUnclamped(logWidth, logHeight, match_));
}

float Canvas::scaleFactor() const { return scaleFactorFor(UiSystem::screenSizeOf(gameObject().engine())); }

Vec2 Canvas::size() const {
  const Vec2 screen = UiSystem::screenSizeOf(gameObject().engine());
  return screen / scaleFactorFor(screen);
}

// The walk starts at the parent, so the canvas's own object never counts against it.
bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

void Canvas::onEnable() {
  if (UiSystem* ui = gameObject().engine().system<UiSystem>())
    ui->addCanvas(*this);
  else
    logWarning("UI: canvas '{}' enabled with no UiSystem; it will be neither drawn nor hit", name());
}

void Canvas::onDisable() {
  if (UiSystem* ui = gameObject().engine().system<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace engine
