// The Sandbox scene: a small world that shows the engine's pieces before the game scenes exist — a
// floor, props, a directional light, a sky, and a HUD with a label, a fill bar, a button that changes
// the label, a slider, a toggle and the touch controls. Drivers and tests use it as a playground.
// Depends on engine/core, engine/render, engine/ui and engine/input/touch.
#pragma once

#include "engine/core/scene.h"

namespace game {

/// Scene builder registered as "Sandbox".
void buildSandboxScene(engine::SceneBuild& build);

}  // namespace game
