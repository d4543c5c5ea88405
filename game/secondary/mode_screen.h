// The secondary mode screen's UI: the panel "ModeSelection" with its ModeSelection component, four
// mode cards ("Mode1" to "Mode4", the last the train missions) each with its progress bar and
// percentage, BACK, and the second canvas "cf_Canvas" shown with the panel. The panels it leads to
// (GunSelection, LevelSelection) are left to the scene builder. Depends on engine/ui, scene_ui.h,
// the mode titles and ModeSelection.
#pragma once

#include "engine/core/engine.h"
#include "game/secondary/mode_selection.h"

namespace game {

ModeSelection& buildModeScreen(engine::Transform& canvas);

}  // namespace game
