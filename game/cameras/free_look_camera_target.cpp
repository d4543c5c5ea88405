/*
 * Runs the shared lookup, then moves the camera under whatever it found; a failed lookup changes
 * nothing.
 */
#include "game/cameras/free_look_camera_target.h"

#include "engine/core/game_object.h"
#include "game/cameras/camera_target.h"

namespace game {

const engine::MessageTable* FreeLookCameraTarget::messageTable() const {
  static const engine::MessageTable table =
      engine::MessageTable().on("TrainComponent", &FreeLookCameraTarget::TrainComponent);
  return &table;
}

void FreeLookCameraTarget::TrainComponent() {
  engine::Transform* target = findCameraTarget(ParentTargetName, TargetName);
  if (!target) return;
  CmFreeeLookTarget = *target;
  // A transform cannot become its own child.
  if (!cameraTransform || cameraTransform.get() == target) return;
  cameraTransform->setParent(target, false);
  // Set after the reparenting, so that zero is measured from the target.
  cameraTransform->setLocalPosition({0.0f, 0.0f, 0.0f});
}

}  // namespace game
