// The mode selection panel of the main menu, as the menu scene's data would hold it: the
// "Modepenal" panel with its ChapterSelectionController and every field wired — four mode cards,
// each with a picture of its map drawn from the map's layout, its title, a progress bar and
// percentage, and on modes 2-4 a lock overlay that takes the taps while the mode is closed — the
// back button, and the second canvas "cf_Canvas" shown with the panel. A tap on an open card picks
// the mode and goes on to the gun shop; the gun shop leads to level selection and level 1.
// Depends on engine core/ui, scene_ui.h, map_layout.h, map_pictures.h,
// ChapterSelectionController and MainMenuController.
#pragma once

#include "engine/core/engine.h"

namespace game {

/// Builds the "Modepenal" panel (inactive) under the menu canvas `canvas`, and the root canvas
/// "cf_Canvas" (inactive) that the panel's controller shows with it.
engine::GameObject& buildModePanel(engine::Transform& canvas);

}  // namespace game
