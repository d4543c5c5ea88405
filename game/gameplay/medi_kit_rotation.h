// MediKitRotation: keeps a health kit turning about the world's up axis, 100 degrees per second of
// scaled time (so it stops while the game is paused). Depends on engine core.
#pragma once

#include "engine/core/engine.h"

namespace game {

class MediKitRotation : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;
  void update() override { transform().rotate({0.0f, kDegreesPerSecond * engine::Time::deltaTime(), 0.0f}, false); }
};

}  // namespace game
