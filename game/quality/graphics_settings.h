// The player's frame cap, battery saver and quality preset: guarded reads of their saved keys
// (a damaged or out-of-range stored value reads as the default, with a PREFS: warning), stores that
// apply at once, and a reset to the defaults. GraphicsQuality, an engine system the app adds, holds
// the plan in force and hands it to the renderer; the app's frame loop reads its frame cap.
// Depends on game/core/saved_keys.h, game/quality/graphics_quality.h and engine/render.
#pragma once

#include "engine/core/engine.h"
#include "game/quality/graphics_quality.h"

namespace game {

int storedFrameCap();
bool storedBatterySaver();
QualityPreset storedQualityPreset();
GraphicsChoice storedGraphicsChoice();

/// Each stores the choice (one not offered is refused with a warning) and applies it live.
void setFrameCap(int framesPerSecond);
void setBatterySaver(bool on);
void setQualityPreset(QualityPreset preset);
/// Stores the defaults of all three (60 fps, saver off, MEDIUM) and applies them.
void resetGraphicsSettings();

/// Holds the graphics plan in force. apply() reads the store and hands the plan to the renderer
/// (when there is one: a headless run has none, but keeps the plan and its frame cap).
class GraphicsQuality : public engine::EngineSystem {
 public:
  explicit GraphicsQuality(engine::Engine& engine) : engine_(engine) {}
  void apply();
  const GraphicsPlan& plan() const { return plan_; }
  int frameCap() const { return plan_.frameCap; }

 private:
  engine::Engine& engine_;
  GraphicsPlan plan_;
};

/// Re-applies the stored settings through the current engine's GraphicsQuality, if it has one.
void applyGraphicsSettings();

}  // namespace game
