// FreeLookCameraTarget: the free-look camera's holder on the train. Like CameraTarget it finds its
// target by name a moment after it starts and each time it is enabled (0.2 s here), keeps it in
// CmFreeeLookTarget and then seats cameraTransform on it (at the target's origin, as its child), so
// the free-look camera rides with the train while PlayerCamControler turns it.
// Depends on the engine core and camera_target.h (the lookup).
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace game {

class FreeLookCameraTarget : public engine::Component {
 public:
  std::string ParentTargetName;
  std::string TargetName;
  engine::Ref<engine::Transform> CmFreeeLookTarget;
  engine::Ref<engine::Transform> cameraTransform;

  void start() override { invoke("TrainComponent", kDelay); }
  void onEnable() override { invoke("TrainComponent", kDelay); }
  const engine::MessageTable* messageTable() const override;

  /// Looks the target up, keeps it and seats the camera on it.
  void TrainComponent();

 private:
  static constexpr float kDelay = 0.2f;
};

}  // namespace game
