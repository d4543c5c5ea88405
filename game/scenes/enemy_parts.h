// Pieces every enemy template is built from: a primitive part under a root, hit zones (a collider
// tagged by its zone name with BodyPartsDamage), the drops a dead enemy leaves (an ammunition box
// or a first-aid kit for 10 s) and the "KILL" popup of a body kill.
// Depends on engine/core, engine/physics, engine/render, engine/ui and game/actors.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/prefab.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"

namespace game {

/// A hit zone: its tag and name ("Body", "Head"), shape, placement and damage multiplier.
struct EnemyZone {
  const char* name;
  engine::Primitive shape;  // Capsule or Sphere
  engine::Vec3 at, scale;
  float multiplier;
};

/// A mesh part under `root`, placed and scaled in root space.
engine::GameObject& enemyPart(const std::string& name, engine::GameObject& root, engine::Primitive shape,
                              const engine::Vec3& at, const engine::Vec3& scale,
                              const std::shared_ptr<engine::Material>& material);
/// The zone's shape with a collider of its kind, untagged (ragdolls use it too).
engine::GameObject& zoneShape(const EnemyZone& zone, engine::GameObject& root,
                              const std::shared_ptr<engine::Material>& material);
/// The zone's shape tagged and damaged as that zone.
engine::GameObject& hitZone(const EnemyZone& zone, engine::GameObject& root,
                            const std::shared_ptr<engine::Material>& material);
/// The items a dead enemy may leave.
const std::vector<engine::Prefab>& enemyDrops();
/// The "KILL" popup shown for a body kill.
engine::Prefab killPopup();

}  // namespace game
