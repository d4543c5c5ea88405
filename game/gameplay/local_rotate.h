// LocalRotate: keeps a prop turning about its own y axis, 30 degrees per second of scaled time.
// Depends on engine core.
#pragma once

#include "engine/core/engine.h"

namespace game {

class LocalRotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 30.0f;
  void update() override { transform().rotate({0.0f, kDegreesPerSecond * engine::Time::deltaTime(), 0.0f}, true); }
};

}  // namespace game
