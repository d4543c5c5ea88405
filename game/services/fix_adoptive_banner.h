// FixAdoptiveBanner: puts the adaptive banner at the top of the screen before its first frame. The
// banner lives on the ad service's kept canvas, so it stays up across later scenes.
// Depends on engine core and the ads manager.
#pragma once

#include "engine/core/engine.h"

namespace game {

class FixAdoptiveBanner : public engine::Component {
 public:
  void start() override;
};

}  // namespace game
