// The level loading screen as a scene builder places it: a root "LevelLoadingScreen" carrying
// LoadingLevelController, over a hidden full-screen "LoadingImage" (the game's title art, a
// "LOADING" line, the progress bar "LoadingSlider" and the "TabToContinueBtn" it shows near the
// end). The root stays active so the controller sets LoadingLevelController::instance before its
// first frame; LoadLevel shows the image. The bar only shows progress: it takes no drags, and the
// button takes no action, since the scene switches by itself.
// Depends on engine/ui, game/core/loading_level_controller.h and the shared screen look.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

/// Builds the loading screen on `canvas` (a full-screen canvas drawn over the rest of the scene)
/// and returns its root, which carries the controller.
engine::GameObject& buildLevelLoadingScreen(engine::Transform& canvas);

}  // namespace game
