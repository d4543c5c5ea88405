// The virtual buttons and axes the game reads (its player, HUD touch controls and menus), which a
// driver script may hold, release or move; a script naming any other is refused before the run.
// Depends on engine/driver (the list's type).
#pragma once

#include "engine/driver/script.h"

namespace game {

inline engine::InputNames gameInputNames() {
  return {.buttons = {"Fire1", "Aim", "Reload", "ThrowGrenade", "Melee", "Jump", "Crouch", "NextGun",
                      "PreviousGun"},
          .axes = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}};
}

}  // namespace game
