/*
 * Keeps the table of crosshair colour pairs and paints the parts of a crosshair from the pair in
 * effect. CrosshairPaint remembers the palette index it last painted, and its update repaints only
 * when the settings hold another.
 */
#include "game/accessibility/crosshair_palette.h"

#include <algorithm>

#include "game/accessibility/accessibility_settings.h"

namespace game {

namespace {

using engine::Vec4;

// Light base against a saturated alert: the pair differs in lightness, which every deficiency keeps.
const CrosshairColours kPalettes[kCrosshairPaletteCount] = {
    {"WHITE / RED", Vec4{1.0f}, Vec4{1.0f, 0.12f, 0.08f, 1.0f}},
    {"YELLOW / BLUE", Vec4{1.0f, 0.9f, 0.1f, 1.0f}, Vec4{0.1f, 0.45f, 1.0f, 1.0f}},
    {"WHITE / MAGENTA", Vec4{1.0f}, Vec4{1.0f, 0.15f, 0.85f, 1.0f}},
};

void paintImage(const engine::Ref<engine::UiImage>& image, Vec4 colour) {
  if (image) image->setColor(colour);
}

void paintMarker(const engine::Ref<engine::GameObject>& marker, Vec4 colour) {
  if (!marker) return;
  for (engine::UiImage* slash : marker->getComponentsInChildren<engine::UiImage>(true)) slash->setColor(colour);
}

}  // namespace

const CrosshairColours& crosshairPalette(int index) {
  return kPalettes[std::clamp(index, 0, kCrosshairPaletteCount - 1)];
}

const CrosshairColours& crosshairColours() { return crosshairPalette(accessibility().crosshairPalette); }

// painted_ starts at -1, which no palette in effect can equal, so the first update paints.
void CrosshairPaint::update() {
  if (painted_ != accessibility().crosshairPalette) paint();
}

// Parts not set are skipped. One assigned after a paint keeps its own colour until the palette
// changes or paint is called again.
void CrosshairPaint::paint() {
  painted_ = accessibility().crosshairPalette;
  const CrosshairColours& c = crosshairColours();
  paintImage(aim, c.base);
  paintImage(edges, c.base);
  paintImage(ring, Vec4(c.base.r, c.base.g, c.base.b, kRingAlpha));
  paintMarker(bodyHitMarker, c.base);
  paintMarker(headHitMarker, c.alert);
}

}  // namespace game
