// Rotate: turns a prop by fixed Euler angles every frame, whatever the frame time or the time scale:
// 50 degrees about x (xAngle is not read), yAngle and zAngle about the others, in its own axes when
// is_self, else in the world's. Depends on engine core.
#pragma once

#include "engine/core/engine.h"

namespace game {

class Rotate : public engine::Component {
 public:
  static constexpr float kXAngle = 50.0f;
  float xAngle = 0.0f;  // not used: x always turns by kXAngle
  float yAngle = 0.0f, zAngle = 0.0f;  // degrees per frame
  bool is_self = true;

  void update() override { transform().rotate({kXAngle, yAngle, zAngle}, is_self); }
};

}  // namespace game
