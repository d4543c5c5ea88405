// CrosshairSpread: keeps the crosshair's edge ticks as far from the centre as the shots may stray,
// so aiming (a smaller spread) visibly tightens the crosshair, and paints them in the colour the
// firing component gives the edges (white, or red over an enemy). On the edges' object, whose own
// rect has no size, so only its ticks show. Depends on engine/ui and game/player/raycastfire.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_image.h"
#include "game/player/raycastfire.h"

namespace game {

class CrosshairSpread : public engine::Component {
 public:
  struct Tick {
    engine::Ref<engine::UiImage> image;
    engine::Vec2 direction;  // unit, from the centre
  };

  engine::Ref<raycastfire> shots;
  std::vector<Tick> ticks;

  static constexpr float kCentreGap = 18.0f;  // canvas units between the centre and a tick at no spread
  static constexpr float kUnitsPerSpread = 900.0f;  // a spread of 0.1 puts the ticks 90 units further out
  static constexpr float kMaxGap = 150.0f;  // wild spreads stay near the centre

  /// The distance of the ticks from the centre for a spread.
  static float gapFor(float inaccuracy);

  void lateUpdate() override;
};

}  // namespace game
