// The pickup templates: a gun on display, a first-aid kit, a cash bundle and an ammunition box, each
// a trigger volume (on "Ignore Raycast", so shots and sight rays pass through) carrying its
// PickUpHandler and its sound, with a spinning model inside. The maps place them and killed enemies
// drop them. Depends on engine core/physics/render/audio, game/gameplay (PickUpHandler, spinners) and
// art_meshes.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/prefab.h"

namespace game {

/// A pickup giving gun `index`, showing model `model` (a name of gunModelNames(); others show a case).
engine::Prefab gunPickup(int index, std::string_view model);
/// Rounds for the gun in hand: the inventory's pickup of the gun carried (60 rounds).
engine::Prefab ammoPickup();
/// Heals the player as a health pickup does; used once.
engine::Prefab healthPickup();
/// Pays its coins into "TotalCash"; used once.
engine::Prefab cashPickup();
/// What a killed enemy may drop, one of them at random; made once, shared by every enemy.
const std::vector<engine::Prefab>& enemyDrops();

}  // namespace game
