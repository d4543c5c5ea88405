// The picture the share button sends with its link: the game's own art, drawn here in code (a
// crosshair over a dusk sky and a dark skyline) so the game ships no picture file it did not make.
// Depends on engine/core (Image).
#pragma once

#include "engine/core/image.h"

namespace game {

inline constexpr int kSharePictureWidth = 512;
inline constexpr int kSharePictureHeight = 256;

/// The share picture; the same pixels on every call.
engine::Image makeSharePicture();

}  // namespace game
