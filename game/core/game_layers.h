// The game's named physics layers (8 upward; 0-7 are the engine's). Named once at start by GameApp
// so Layers::mask({"HeadShotNow"}) means the same everywhere. Depends on engine/core/layers.h.
#pragma once

namespace game {

namespace layers {
inline constexpr int kHeadShotNow = 8;   // an enemy whose head the bullet camera is following
inline constexpr int kHeadShotDone = 9;  // that enemy once the head-shot bullet has landed
inline constexpr int kViewModel = 10;    // the arms and guns under the view, drawn by the gun camera alone
}  // namespace layers

/// Names the game's layers in the engine's layer table.
void registerGameLayers();

}  // namespace game
