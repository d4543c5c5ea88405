// CameraTarget: finds, by name, the object a camera rig follows once the train it belongs to is in
// the scene. The train is placed by the level's layout at load, so the lookup waits a moment
// (0.3 s after it starts, and again each time it is enabled) rather than running at once.
// The target is the child TargetName of the active object ParentTargetName (the parent itself when
// TargetName is empty); when nothing matches, CmTarget keeps what it held.
// Depends on the engine core.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace game {

/// The child `targetName` (a name or a path) of the active object named `parentName`, or null.
engine::Transform* findCameraTarget(std::string_view parentName, std::string_view targetName);

class CameraTarget : public engine::Component {
 public:
  std::string ParentTargetName;
  std::string TargetName;
  engine::Ref<engine::Transform> CmTarget;

  void start() override { invoke("TrainComponent", kDelay); }
  void onEnable() override { invoke("TrainComponent", kDelay); }
  const engine::MessageTable* messageTable() const override;

  /// Looks the target up and keeps it in CmTarget.
  void TrainComponent();

 private:
  static constexpr float kDelay = 0.3f;
};

}  // namespace game
