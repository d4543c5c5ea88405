// The enemy soldier templates (GameManager::TerroristEnemyPrefab): each a root tagged "Enemy" with
// its health (EnemyDamageController), navigation agent and EnemyAIController, and below it the
// figure the soldier turns toward the player: the shared hit zones, jointed legs and arms holding a
// rifle with its muzzle, an animator ("isRun", "isBackward", "Shoot") whose states bob the figure
// while a poser swings the legs and raises the rifle, and the point it backs away to. The looks
// differ (uniform, skin, the colour of the glowing hi-vis bands that keep a figure standing out at
// 30 m on every map, the night map too) and so do the tunings: health, detection radius, firing range, speed and the
// damage of the soldier's bullet (EnemyBullet: a tracer and a shot heard from where it was fired).
// The same figure, without its fighting parts, stands on the menu's character display.
// Depends on engine core, physics, render, audio, animation and nav, game/actors, art_meshes.h and
// enemy_parts.h.
#pragma once

#include <string>
#include <vector>

#include "engine/core/prefab.h"

namespace game {

/// The colours of one soldier's look: uniform, trousers and helmet, skin, and the glowing bands.
struct SoldierColours {
  engine::Vec4 cloth, trousers, skin, accent;
};

/// A soldier's figure for show (no hit zones, health or AI): body, bands, head, limbs and rifle,
/// idling on its animator, its feet at the object's origin, facing +Z.
engine::GameObject& soldierFigure(const std::string& name, const SoldierColours& colours,
                                  engine::Transform* parent = nullptr);

std::vector<engine::Prefab> soldierTemplates();

}  // namespace game
