// The zombie's template (GameManager::ZombieEnemyPrefab): a shambling figure tagged "Enemy" on the
// ground, with its navigation agent, its ZombieAI and, under it, a "Figure" whose Animator plays a
// procedural idle sway, a leaning run and a lunging strike from the "isRun" and "Shoot" bools. The
// figure's torso and head are its hit zones ("Body", "Head"); its health, ragdoll and drops are
// those of every enemy, tuned for a zombie (three body shots). Pale glowing skin, bared through a dark
// torn shirt, keeps it standing out at 30 m on every map, the night map too.
// Depends on engine/core, engine/nav, engine/animation, engine/physics, engine/render, game/actors
// and enemy_parts.h.
#pragma once

#include <memory>

#include "engine/animation/animator_controller.h"
#include "engine/core/prefab.h"

namespace game {

engine::Prefab zombieTemplate();
/// The zombie's poses: "Idle", "Run" and "Strike", driven by the bools "isRun" and "Shoot".
std::shared_ptr<const engine::AnimatorController> zombiePoses();

}  // namespace game
