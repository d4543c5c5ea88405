// Turns a map layout into scene objects: the map itself (floor, walls, props with colliders and
// surface tags, ladders with their climbing volumes, pickups, sun and lamps, walkers pacing their
// points) under one hidden root the level controller switches on for its mode, the mode's player
// starts, and its enemy spawning group holding the spawn point store. Also the world triangles of a
// built map's solid parts, which the navigation bake reads. Depends on engine/core, engine/physics,
// engine/render, engine/nav, engine/animation, game/actors (NPCMovement), game/gameplay
// (SpawnPointsGetter), game/player (Ladder, the gun roster), art_meshes.h, pickup_templates and
// map_layout.h.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "game/player/gun_roster.h"
#include "game/scenes/map_layout.h"

namespace game {

struct BuiltMap {
  engine::Ref<engine::GameObject> root;          // "Maps<mode>", hidden
  engine::Ref<engine::Transform> playerStarts;   // "ModesPlayerPositions<mode>": one child per start
  engine::Ref<engine::GameObject> spawnGroup;    // "ModesEnemySpawnObjects<mode>", hidden
  engine::Ref<engine::GameObject> fixedStart;    // "curntPlayerSpwanPoint": the layout's single start, if any
};

/// Builds every object of the map of `mode` from its layout.
BuiltMap buildMap(const MapLayout& layout, int mode, const GunRoster& roster);

/// A walker pacing between its two points (NPCMovement and WalkerRounds on a navigation agent), under `root`.
void buildWalker(const WalkerLayout& w, engine::Transform& root);

/// World triangles of every solid static collider under `root`, shown or hidden.
std::vector<engine::Vec3> solidTriangles(const engine::GameObject& root);

}  // namespace game
