/*
 * Resolves the parent by name, then the child beneath it, and stores a result only when the lookup
 * succeeds.
 */
#include "game/cameras/camera_target.h"

#include "engine/core/game_object.h"

namespace game {

engine::Transform* findCameraTarget(std::string_view parentName, std::string_view targetName) {
  if (parentName.empty()) return nullptr;
  engine::GameObject* parent = engine::GameObject::find(parentName);
  if (!parent) return nullptr;
  if (targetName.empty()) return &parent->transform();
  return parent->transform().find(targetName);
}

const engine::MessageTable* CameraTarget::messageTable() const {
  // The key must equal the string passed to invoke, or the delayed lookup would not run.
  static const engine::MessageTable table = engine::MessageTable().on("TrainComponent", &CameraTarget::TrainComponent);
  return &table;
}

void CameraTarget::TrainComponent() {
  if (engine::Transform* target = findCameraTarget(ParentTargetName, TargetName)) CmTarget = *target;
}

}  // namespace game
