// The player as the level controller needs it, without movement or working guns: a hidden root
// tagged "Player" with a capsule CharacterController and the playercontroller (health, revive and
// failure triggers), the main camera at eye height with the audio listener, and arms
// holding a stand-in gun in view. The arms share one material whose skin the level picks from a
// few camouflage patterns. Depends on engine/core, engine/physics, engine/render, engine/audio and
// game/player.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace game {

struct PlayerStandIn {
  engine::Ref<engine::Transform> root;  // GameManager::Player
  std::shared_ptr<engine::Material> arms;  // GameManager::ArmMaterial
  std::vector<std::shared_ptr<const engine::Image>> skins;  // GameManager::ArmsTextures
};

PlayerStandIn buildPlayerStandIn();

}  // namespace game
