// The pieces every enemy template shares: its two hit zones (a capsule body tagged "Body",
// multiplier 1, and a sphere head tagged "Head", which shots do not hurt), the two-part ragdoll
// left at death, the dropped pickups (pickup_templates.h) and the "KILL" popup.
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

class EnemyDamageController;

struct EnemyZone {
  const char* name;  // also the tag
  engine::Primitive shape;
  engine::Vec3 at, scale;
  float multiplier;
};
/// A 1.5 m capsule from shin to shoulder: two shots (50 each) take 100 health.
extern const EnemyZone kBodyZone;
/// Only contacts use its multiplier: shots through "Head" deal nothing.
extern const EnemyZone kHeadZone;

/// An object under `parent` showing `shape` in `material` (none: not drawn).
engine::GameObject& enemyPart(const std::string& name, engine::GameObject& parent, engine::Primitive shape,
                              const engine::Vec3& at, const engine::Vec3& scale,
                              const std::shared_ptr<engine::Material>& material);
/// The zone with its collider and BodyPartsDamage under `parent`; drawn in `material` unless null.
engine::GameObject& enemyHitZone(const EnemyZone& zone, engine::GameObject& parent,
                                 const std::shared_ptr<engine::Material>& material);
/// The zone's shape with its collider, untagged and unhurt (the ragdolls are built of these).
engine::GameObject& zoneShape(const EnemyZone& zone, engine::GameObject& parent,
                              const std::shared_ptr<engine::Material>& material);
/// The "KILL" popup of a body kill.
engine::Prefab killPopup();
/// The health of `health`, with the ragdoll (in `cloth` and `skin`), the drops and the popup.
void fitEnemyDeath(EnemyDamageController& controller, const std::string& name, float health,
                   const std::shared_ptr<engine::Material>& cloth, const std::shared_ptr<engine::Material>& skin);

}  // namespace game
