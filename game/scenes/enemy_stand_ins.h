// Stand-in enemy templates until the enemy soldiers and zombies arrive: simple figures — a capsule
// body and a sphere head, each with its collider and tagged "Body" / "Head" for the shots — on a
// root tagged "Enemy" that carries the enemy's health (EnemyDamageController). Soldiers wear
// different uniforms and carry a rifle; the other template is a pale, empty-handed figure.
// Depends on engine/core, engine/physics, engine/render and game/actors.
#pragma once

#include <vector>

#include "engine/core/prefab.h"

namespace game {

/// The soldier templates (GameManager::TerroristEnemyPrefab).
std::vector<engine::Prefab> soldierStandIns();
/// The other enemy's template (GameManager::ZombieEnemyPrefab).
engine::Prefab zombieStandIn();

}  // namespace game
