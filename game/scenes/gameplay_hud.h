// The gameplay HUD of a landscape phone (1920x1080 reference): mode and level labels, kill and
// head-shot counters, the mission clock with its draining bar, the automatic-fire toggle, the pause
// button, the head-shot banner and the touch controls (stick, look area, fire and action buttons).
// The builder wires each element into the level controller's and the timer's fields and binds the
// HUD's handlers to them. Depends on engine/ui, engine/input/touch and game/gameplay.
#pragma once

#include "game/gameplay/game_manager.h"
#include "game/gameplay/timer_controller.h"

namespace game {

/// Builds the "HUD" canvas and fills `manager`'s and `timer`'s HUD fields.
void buildGameplayHud(GameManager& manager, TimerController& timer);

}  // namespace game
