// CameraMoving: flies its object along a fixed three-point path (an opening sweep of the camera),
// once, starting before its first frame. Depends on the engine core and engine/tween.
#pragma once

#include <array>

#include "engine/core/engine.h"
#include "engine/core/mathx.h"

namespace game {

class CameraMoving : public engine::Component {
 public:
  static constexpr float kDuration = 5.0f;
  static constexpr std::array<engine::Vec3, 3> kPath = {
      engine::Vec3{-0.335f, 0.267f, 0.999f}, engine::Vec3{0.184f, 0.046f, -0.98f},
      engine::Vec3{-0.059f, 0.21f, -1.156f}};

  void start() override;
};

}  // namespace game
