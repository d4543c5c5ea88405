// Pictures of the game's maps for the mode cards, drawn from each map's own layout: the plan seen
// from above (floor, walls, every prop in its colour, taller props lighter, glowing ones bright)
// framed in the map's sky colours, so a night map reads dark and a desert one sandy. No image file
// is shipped for them. Depends on map_layout.h and engine/core/image.h.
#pragma once

#include <memory>

#include "engine/core/image.h"
#include "game/scenes/map_layout.h"

namespace game {

/// A `width` x `height` picture of `map` (the plan fitted inside a frame in its sky colours).
std::shared_ptr<const engine::Image> mapPicture(const MapLayout& map, int width, int height);

}  // namespace game
