// PNG files from images: screenshots of the rendered frame and any other engine::Image.
// Depends on engine/core (Image), stb_image_write.
#pragma once

#include <string>

#include "engine/core/image.h"

namespace engine {

/// Writes `image` as an RGBA PNG; false (and a log line) when the image is empty or the file
/// cannot be written.
bool writePng(const Image& image, const std::string& path);

}  // namespace engine
