/*
 * Puts the names of layers 8 to 10 in the engine's table; name-based masks need this done first.
 */
#include "game/core/game_layers.h"

#include "engine/core/layers.h"

namespace game {

void registerGameLayers() {
  engine::Layers::define(layers::kHeadShotNow, "HeadShotNow");
  engine::Layers::define(layers::kHeadShotDone, "HeadShotDone");
  engine::Layers::define(layers::kViewModel, "ViewModel");
}

}  // namespace game
