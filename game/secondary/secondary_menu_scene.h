// The scene of the secondary menu screens: a camera over a plain yard, the canvas with the menu
// music and click, the home screen (MainMenu) and its settings, the gun shop with its 3D display,
// the mode and level screens and the loading screen, wired so each screen shows the next and hides
// itself. Depends on engine core/render/audio/ui and every screen builder of this folder.
#pragma once

#include "engine/core/engine.h"

namespace game {

/// The name the scene is registered under.
inline constexpr const char* kSecondaryMenuScene = "SecondaryMenu";

void buildSecondaryMenuScene(engine::SceneBuild& build);

}  // namespace game
