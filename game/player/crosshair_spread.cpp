/*
 * Turns the current shot spread into a distance and places each tick that far out along its own
 * direction, in the colour of this object's image.
 */
#include "game/player/crosshair_spread.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace game {

float CrosshairSpread::gapFor(float inaccuracy) {
  const float spread = inaccuracy > 0.0f ? inaccuracy : 0.0f;  // no spread, or a value that is not a number
  // A spread of 0.05 gives 18 + 45 = 63 units; from about 0.147 on the cap of 150 holds.
  return std::min(kCentreGap + spread * kUnitsPerSpread, kMaxGap);
}

void CrosshairSpread::lateUpdate() {
  if (!shots) return;
  const float gap = gapFor(shots->inaccuracy);
  const auto* edges = getComponent<engine::UiImage>();
  for (const Tick& tick : ticks) {
    if (!tick.image) continue;
    if (auto* rect = tick.image->getComponent<engine::RectTransform>()) rect->setAnchoredPosition(tick.direction * gap);
    if (edges) tick.image->setColor(edges->color());
  }
}

}  // namespace game
