// Vibration on hit (the player's shot lands) and on damage (the player is hurt): a short rumble
// through the engine's haptics service while the player's vibration setting is on. Depends on
// engine/platform/haptics.h and accessibility_settings.h.
#pragma once

namespace game {

/// A light, brief pulse: the shot landed.
void vibrateOnHit();
/// A stronger, longer pulse: the player was hurt.
void vibrateOnDamage();

}  // namespace game
