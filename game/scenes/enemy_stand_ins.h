// Stand-in enemy templates until the enemy soldiers and zombies arrive: simple figures on a root
// tagged "Enemy" that carries the enemy's health (EnemyDamageController, 100). Their two hit zones
// (BodyPartsDamage) are a capsule body tagged "Body" (multiplier 1: two shots kill) and a sphere
// head tagged "Head" (no shot damage; the head-shot bullet kills through either zone). A dead
// figure leaves a two-part ragdoll for 3 s, drops one of the enemy drop pickups for 10 s and,
// for a body kill, shows a "KILL" popup. Soldiers wear different uniforms and carry a rifle; the
// other template is a pale, empty-handed figure.
// Depends on engine/core, engine/physics, engine/render, engine/ui, game/actors and pickup_templates.
#pragma once

#include <vector>

#include "engine/core/prefab.h"

namespace game {

/// The soldier templates (GameManager::TerroristEnemyPrefab).
std::vector<engine::Prefab> soldierStandIns();
/// The other enemy's template (GameManager::ZombieEnemyPrefab).
engine::Prefab zombieStandIn();

}  // namespace game
