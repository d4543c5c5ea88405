// The crosshair's colour palettes, chosen for the common colour-vision deficiencies: a base colour
// (the dot, the edge ticks, the body-hit marker) and an alert colour (over an enemy, the head-hit
// marker) that stay apart in lightness and hue for protan, deutan and tritan sight alike.
// CrosshairPaint repaints a crosshair's parts whenever the palette in effect changes, so the choice
// shows at once, in the level and in the train mission. Depends on engine/ui and
// accessibility_settings.h.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/ui_image.h"

namespace game {

struct CrosshairColours {
  const char* caption;  // what a settings list shows
  engine::Vec4 base;
  engine::Vec4 alert;
};

/// Palette `index` (held in range): 0 white/red, 1 yellow/blue, 2 white/magenta.
const CrosshairColours& crosshairPalette(int index);
/// The palette in effect.
const CrosshairColours& crosshairColours();

/// On the crosshair's canvas: paints the parts in the palette in effect, again whenever it changes.
class CrosshairPaint : public engine::Component {
 public:
  static constexpr float kRingAlpha = 0.35f;  // the turned square stays faint until over an enemy

  engine::Ref<engine::UiImage> aim, edges, ring;
  engine::Ref<engine::GameObject> bodyHitMarker, headHitMarker;

  void update() override;
  /// Paints every part now.
  void paint();

 private:
  int painted_ = -1;
};

}  // namespace game
