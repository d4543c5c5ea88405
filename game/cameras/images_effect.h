// ImagesEffect: shakes the crosshair edges while the fire button ("Fire1", from the touch controls
// or the mouse) is held. A shake lasts 0.1 s and the next starts as soon as it is over, for as long
// as the button stays down. A new shake of the same target replaces the running one before it ever
// moves, so starting one every frame would leave the edges still; and a shake the gun's own
// automatic-fire shake replaced is not restarted before its time, so the two take turns.
// Depends on engine/input, engine/tween and engine/ui (the image).
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/ui_image.h"

namespace game {

class ImagesEffect : public engine::Component {
 public:
  engine::Ref<engine::UiImage> AimEdges;

  void update() override;

 private:
  float shakeLeft_ = 0.0f;  // scaled seconds until the running shake is over
};

}  // namespace game
