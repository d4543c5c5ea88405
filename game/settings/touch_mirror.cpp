/*
 * Compares the left-handed setting with the side shown at every update and, when they differ,
 * reflects all held controls once and flips the flag, since a second reflection would undo the
 * first.
 */
#include "game/settings/touch_mirror.h"

#include "game/settings/control_settings.h"

namespace game {

void mirrorAcross(engine::RectTransform& r) {
  const engine::Vec2 min = r.anchorMin(), max = r.anchorMax(), pivot = r.pivot(), at = r.anchoredPosition();
  r.setAnchors({1.0f - max.x, min.y}, {1.0f - min.x, max.y});
  r.setPivot({1.0f - pivot.x, pivot.y});
  r.setAnchoredPosition({-at.x, at.y});
}

void TouchMirror::follow() {
  if (controlSettings().leftHanded == mirrored_) return;
  for (auto& c : controls)
    if (c) mirrorAcross(*c);
  mirrored_ = !mirrored_;
}

}  // namespace game
