// The gameplay HUD of a landscape phone (1920x1080 reference): mode and level labels, kill and
// head-shot counters, the coin balance (CoinsManager), the mission clock with its draining bar, the
// automatic-fire toggle, the pause button, the head-shot banner, the gun panel (ammunition and grenade counts between the previous
// and next gun buttons), the touch controls (stick, look area, fire and action buttons) and, over the
// gun row, the caption bar of the subtitles (game/accessibility/captions.h).
// The builder wires each element into the level controller's and the timer's fields, binds the
// HUD's handlers to them and hands back what the player's gun components read.
// Every touch control is at least 120 units across (48 dp on a 1080-pixel, 400 dpi screen), keeps
// 16 units from the others and stays out of the centre third of the view, from 16:9 to 21:9, as
// built; the player's touch layout, button scale and left-handed mirror then move them
// (TouchLayoutKeeper, over the table gameplayThumbControls() gives).
// Depends on engine/ui, engine/input/touch and game/gameplay.
#pragma once

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/timer_controller.h"
#include "game/settings/touch_layout.h"

namespace game {

/// The HUD elements the gun components are wired to.
struct GameplayHudParts {
  engine::Ref<engine::Text> ammotext;     // "magazine / reserve" of the gun in hand
  engine::Ref<engine::Text> grenadetext;  // grenades left
  engine::Ref<engine::GameObject> fireButton;  // "FireBtn", tagged "FireButton"; hidden in automatic fire
};

/// The thumb controls the player may move, as the HUD builds them: the stick, FIRE, the action
/// buttons and the gun panel; then the switches at the top right, fixed.
std::span<const ThumbControl> gameplayThumbControls();

/// Builds the "HUD" canvas and fills `manager`'s and `timer`'s HUD fields.
GameplayHudParts buildGameplayHud(GameManager& manager, TimerController& timer);

}  // namespace game
