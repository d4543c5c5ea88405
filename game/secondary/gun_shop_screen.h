// The secondary gun shop's UI: the panel "GunsSelection" with its GunsSelection component and
// every field set — the gun name, PREV and NEXT, one button per gun with its "Lock" mark, the five
// rating rows (bar and percentage), SELECT, BUY with the price, WATCH AD, BACK and the coin
// counter — and the 3D display "GunSpawnPoint" with one display point per gun in front of the
// camera at `eye` (looking along +Z). The panels it leads to (MainMenu, ModeSelection) are left to
// the scene builder. Depends on engine/ui, scene_ui.h, GunsSelection, the ad service and
// RewaredAdsEvents.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "game/secondary/guns_selection.h"

namespace game {

struct GunShopScreen {
  GunsSelection* shop = nullptr;
  engine::GameObject* display = nullptr;  // "GunSpawnPoint", hidden until the shop shows
};

GunShopScreen buildGunShopScreen(engine::Transform& canvas, const std::vector<std::shared_ptr<GunsData>>& guns,
                                 engine::Vec3 eye);

}  // namespace game
