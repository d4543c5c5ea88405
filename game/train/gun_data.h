// GunsData: the gun records of the secondary gun screen and of the train missions' gun spawner, one
// per gun of the roster (data/guns.json gives the name, price and the shop's ratings;
// data/gun_data.json adds mobility and which guns start owned and chosen). Each record carries the
// shop's model and the gameplay model, both the roster gun's own model from art_meshes. The records
// are shared assets: the shop's purchases and choice change them in memory for the whole process
// (nothing is saved), and every scene sees the same records. Depends on engine core/render, the gun
// roster, art_meshes and data_file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "game/player/gun_roster.h"

namespace game {

struct GunsData {
  std::string Name;
  engine::Prefab SelectionModel;  // shown in the shop
  engine::Prefab GamePlayModel;   // spawned in play for the chosen gun
  bool IsUnlocked = false;        // owned
  bool locked = true;             // shown as locked in the shop
  int Price = 0;                  // in "Coins"
  bool Selected = false;          // chosen for gameplay
  float Damage = 0, FireRate = 0, Mobility = 0, Ammo = 0, Range = 0;  // 0 to 100

  /// Buying or the rewarded advert: owned and no longer shown as locked, together.
  void unlock() {
    IsUnlocked = true;
    locked = false;
  }
};

using GunsDataAsset = std::shared_ptr<GunsData>;

/// The records for `roster`, with the extras read from `extrasPath` (bad or missing values are
/// logged and fall back: mobility 50, a gun locked unless it is free, none chosen but gun 0).
std::vector<GunsDataAsset> makeGunsData(const GunRoster& roster, const std::string& extrasPath);
/// data/gun_data.json in the game's data folder.
std::string gunDataPath();
/// The process's records, made from the shipped roster and extras the first time they are asked for.
const std::vector<GunsDataAsset>& gunsDataAssets();

}  // namespace game
