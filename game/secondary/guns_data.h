// GunsData: one gun of the secondary gun shop, as a data asset whose values are set by the game's
// data (secondary_guns.*). Ownership lives on the asset in memory only: nothing stores it, so a new
// process starts again from the asset's own values. Depends on engine core (Prefab).
#pragma once

#include <string>

#include "engine/core/prefab.h"

namespace game {

struct GunsData {
  std::string Name;
  engine::Prefab SelectionModel;  // shown in the shop
  engine::Prefab GamePlayModel;   // spawned by the gameplay scene for the chosen gun
  bool IsUnlocked = false;        // owned: the gameplay choice reads it
  bool locked = true;             // shown as locked in the shop
  int Price = 0;                  // in "Coins"
  bool Selected = false;          // chosen for gameplay
  // Specification values, 0 to 100.
  float Damage = 0.0f, FireRate = 0.0f, Mobility = 0.0f, Ammo = 0.0f, Range = 0.0f;

  /// Buying or the rewarded advert: owned and no longer shown as locked, together.
  void unlock() {
    IsUnlocked = true;
    locked = false;
  }
};

}  // namespace game
