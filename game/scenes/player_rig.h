// The player rig of the gameplay scene: a hidden root tagged "Player" with a capsule
// CharacterController, playercontroller (movement and health) and playerrotate (yaw); under it
// the pitch object "PlayerCamera" with camerarotate, and on that the "Main Camera" (tagged
// "MainCamera") with the audio listener and the head bob; under it the gun objects of the roster,
// all inactive until the inventory shows one, and the gun camera that draws them (gun_rig.h).
// The arms share one material whose skin the level picks from a few camouflage patterns. A canvas
// under the HUD shows the health bar, its percentage and the red hurt overlay. Depends on
// engine/core, engine/physics, engine/animation, engine/render, engine/audio, engine/ui,
// game/player and game/scenes/scene_ui.
#pragma once

#include <memory>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "game/player/gun_roster.h"
#include "game/scenes/gun_rig.h"

namespace game {

class raycastfire;
class weaponselector;

struct PlayerRig {
  engine::Ref<engine::Transform> root;  // GameManager::Player
  std::shared_ptr<engine::Material> arms;  // GameManager::ArmMaterial
  std::vector<std::shared_ptr<const engine::Image>> skins;  // GameManager::ArmsTextures
  GunRigParts guns;  // the gun objects under the view, each with its behaviour
  engine::Ref<weaponselector> inventory;  // on the root: carries the guns; the HUD's labels and the crosshair go in
  engine::Ref<raycastfire> shots;         // on the main camera
};

PlayerRig buildPlayerRig(const GunRoster& roster);
/// The head's animator: "Walk" bobs the view while grounded and the smoothed "speed" is above 1;
/// "grounded", "speed" and "jump" are set by playercontroller.
std::shared_ptr<const engine::AnimatorController> headBob();

}  // namespace game
